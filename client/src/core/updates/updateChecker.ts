// Keeps the program up to date inside the shell: checks for a newer release at start, every six
// hours and on window focus at least an hour after the last check began; a release that is found is
// downloaded at once and held until the user restarts.
import { inDesktopShell } from '../device/platform';
import { loadProcessPlugin, loadUpdaterPlugin } from '../shell/loaders';
import type { ProcessModule } from '../shell/process';
import type { Update, UpdaterModule } from '../shell/updater';
import { FOCUS_RECHECK_GAP_MS, UPDATE_CHECK_INTERVAL_MS, type UpdateState } from './updateState';

export interface UpdateChecker {
  check(): Promise<UpdateState>;
  restart(): Promise<void>;
  stop(): void;
}

export interface UpdateCheckerOptions {
  loadUpdater?: () => Promise<UpdaterModule | null>;
  loadProcess?: () => Promise<ProcessModule | null>;
  now?: () => number;
  every?: (run: () => void, periodMs: number) => () => void;
  onFocus?: (run: () => void) => () => void;
}

function repeatEvery(run: () => void, periodMs: number): () => void {
  const timer = setInterval(run, periodMs);
  return () => clearInterval(timer);
}

function onWindowFocus(run: () => void): () => void {
  window.addEventListener('focus', run);
  return () => window.removeEventListener('focus', run);
}

let activeUpdateChecker: UpdateChecker | null = null;

export function startUpdateChecker(
  onChange: (state: UpdateState) => void,
  options: UpdateCheckerOptions = {},
): UpdateChecker {
  const loadUpdater = options.loadUpdater ?? loadUpdaterPlugin;
  const loadProcess = options.loadProcess ?? loadProcessPlugin;
  const now = options.now ?? Date.now;
  const every = options.every ?? repeatEvery;
  const onFocus = options.onFocus ?? onWindowFocus;

  let running = false;
  let lastCheckStarted = Number.NEGATIVE_INFINITY;
  let held: Update | null = null;

  async function check(): Promise<UpdateState> {
    if (held) return { kind: 'ready', version: held.version };
    if (running) return { kind: 'checking' };
    running = true;
    lastCheckStarted = now();
    try {
      const updater = await loadUpdater();
      if (!updater) return { kind: 'unavailable' };
      const update = await updater.check();
      if (!update) return { kind: 'current' };
      await update.download();
      held = update;
      onChange({ kind: 'ready', version: update.version });
      return { kind: 'ready', version: update.version };
    } catch {
      return { kind: 'failed' };
    } finally {
      running = false;
    }
  }

  async function restart(): Promise<void> {
    const update = held;
    if (!update) return;
    onChange({ kind: 'installing', version: update.version });
    try {
      await update.install();
      const process = await loadProcess();
      if (process) await process.relaunch();
    } catch {
      held = null;
      onChange({ kind: 'failed', version: update.version });
    }
  }

  // Outside the shell there is nothing to update: no timer and no focus listener run, and every
  // check answers unavailable.
  const shellPresent = inDesktopShell();
  const cancelRepeat = shellPresent ? every(() => void check(), UPDATE_CHECK_INTERVAL_MS) : () => {};
  const unsubscribeFocus = shellPresent
    ? onFocus(() => {
        if (now() - lastCheckStarted >= FOCUS_RECHECK_GAP_MS) void check();
      })
    : () => {};

  const checker: UpdateChecker = {
    check,
    restart,
    stop() {
      cancelRepeat();
      unsubscribeFocus();
      if (activeUpdateChecker === checker) activeUpdateChecker = null;
    },
  };
  if (shellPresent) void check();
  activeUpdateChecker = checker;
  return checker;
}

/** The settings page's "Check for updates": the running checker's check, or unavailable. */
export function checkForUpdatesNow(): Promise<UpdateState> {
  return activeUpdateChecker ? activeUpdateChecker.check() : Promise.resolve({ kind: 'unavailable' });
}
