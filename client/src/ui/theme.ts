// The client's two looks: the user's choice (or the system's preference) resolved to light or dark,
// marked on the root element's data-theme, told to the phone's status bar and announced with a
// window event on every real change.
import { isPhone } from '../core/device/platform';
import { storedText, storeText } from '../core/stores/safeStorage';
import { THEME_KEY } from '../core/stores/storageKeys';
import { phoneRuntime } from '../native/phoneRuntime';

/** The user's choice; "system" is never stored: it is the absence of a stored value. */
export type Theme = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';

export { THEME_KEY };
export const THEME_EVENT = 'quorvel-theme';
const SYSTEM_LIGHT_QUERY = '(prefers-color-scheme: light)';

/** The choice made during this run, read before the stored value. */
let chosenTheme: Theme | null = null;

function isResolved(value: unknown): value is ResolvedTheme {
  return value === 'light' || value === 'dark';
}

export function themeChoice(): Theme {
  if (chosenTheme !== null) return chosenTheme;
  const stored = storedText(THEME_KEY);
  return isResolved(stored) ? stored : 'system';
}

function systemQuery(): MediaQueryList | null {
  if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') return null;
  try {
    return window.matchMedia(SYSTEM_LIGHT_QUERY);
  } catch {
    return null;
  }
}

/**
 * The look for a stored choice (light, dark, or anything else for the system's) and the system's
 * preference. Self-contained, names nothing from outside: the page's start check runs its text
 * before the client's script has come (see app/start/startCheck.ts).
 */
export function themeFrom(stored: string | null, systemLight: boolean): ResolvedTheme {
  return stored === 'light' || stored === 'dark' ? stored : systemLight ? 'light' : 'dark';
}

export function resolveTheme(choice: Theme = themeChoice()): ResolvedTheme {
  return themeFrom(choice, choice === 'system' && systemQuery()?.matches === true);
}

/** Tells the phone's status bar; never waited for, any failure ignored. */
export function setStatusBarStyle(theme: ResolvedTheme): Promise<void> {
  if (!isPhone()) return Promise.resolve();
  return phoneRuntime()
    .loadPlugin('StatusBar')
    .then((bar) => bar.setStyle({ style: theme === 'dark' ? 'DARK' : 'LIGHT' }))
    .catch(() => undefined);
}

/** Marks the resolved theme on the page; true when it changed. */
export function applyTheme(): boolean {
  const theme = resolveTheme();
  const root = document.documentElement;
  if (root.dataset.theme === theme) return false;
  root.dataset.theme = theme;
  void setStatusBarStyle(theme);
  window.dispatchEvent(new CustomEvent<ResolvedTheme>(THEME_EVENT, { detail: theme }));
  return true;
}

export function chooseTheme(choice: Theme): void {
  chosenTheme = choice;
  // When storage refuses, the choice holds for this run only.
  storeText(THEME_KEY, choice === 'system' ? null : choice);
  applyTheme();
}

/** Applies the theme now and again whenever the system preference changes. Call once at boot. */
export function initTheme(): void {
  // The page's start check may have marked the theme already; the status bar is told either way.
  if (!applyTheme()) void setStatusBarStyle(resolveTheme());
  const query = systemQuery();
  if (!query) return;
  if (typeof query.addEventListener === 'function') query.addEventListener('change', applyTheme);
  else query.addListener?.(applyTheme);
}

export function documentTheme(): ResolvedTheme {
  if (typeof document === 'undefined') return 'dark';
  return document.documentElement.dataset.theme === 'light' ? 'light' : 'dark';
}
