// The in-app alerts' snooze and the jobs already put aside on this device. Every read and write
// ignores storage errors: what could not be stored lives on in the memory of whoever holds it.
import { ALERTS_SEEN_KEY, ALERTS_SNOOZED_UNTIL_KEY } from '../core/stores/storageKeys';
import { safeLocalStorage } from '../core/stores/safeStorage';

/** How long "Snooze 1 hr" silences the in-app alerts. */
export const SNOOZE_MS = 3_600_000;
/** How many put-aside jobs survive a restart. */
export const SEEN_KEPT = 50;

type SnoozeListener = (until: number | null) => void;
const snoozeListeners = new Set<SnoozeListener>();

function readItem(key: string): string | null {
  try {
    return safeLocalStorage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function writeItem(key: string, value: string | null): void {
  try {
    const storage = safeLocalStorage();
    if (value === null) storage?.removeItem(key);
    else storage?.setItem(key, value);
  } catch {
    // Kept in memory only.
  }
}

/** The end of the snooze in epoch ms while it runs, else null. */
export function snoozedUntil(now: number = Date.now()): number | null {
  const stored = readItem(ALERTS_SNOOZED_UNTIL_KEY);
  if (stored === null) return null;
  const until = Number(stored);
  return Number.isFinite(until) && until > now ? until : null;
}

/** Snoozes the in-app alerts for an hour from now; every listener hears the end time. */
export function snoozeAlerts(now: number = Date.now()): number {
  const until = now + SNOOZE_MS;
  writeItem(ALERTS_SNOOZED_UNTIL_KEY, String(until));
  for (const listener of [...snoozeListeners]) listener(until);
  return until;
}

export function unsnoozeAlerts(): void {
  writeItem(ALERTS_SNOOZED_UNTIL_KEY, null);
  for (const listener of [...snoozeListeners]) listener(null);
}

/** Follows snooze changes; gives the function that stops following. */
export function onSnoozeChange(listener: SnoozeListener): () => void {
  snoozeListeners.add(listener);
  return () => {
    snoozeListeners.delete(listener);
  };
}

/** The job ids already shown and put aside. */
export function loadSeenAlerts(): Set<string> {
  const stored = readItem(ALERTS_SEEN_KEY);
  if (stored === null) return new Set();
  try {
    const parsed: unknown = JSON.parse(stored);
    if (!Array.isArray(parsed)) return new Set();
    return new Set(parsed.filter((id): id is string => typeof id === 'string'));
  } catch {
    return new Set();
  }
}

/** Stores the last SEEN_KEPT ids in the order they were added. */
export function saveSeenAlerts(seen: ReadonlySet<string>): void {
  writeItem(ALERTS_SEEN_KEY, JSON.stringify([...seen].slice(-SEEN_KEPT)));
}
