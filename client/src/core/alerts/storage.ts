// The two local-storage keys of the desktop alerts. Storage failures are ignored: a cursor that
// cannot be read asks from the start, one that cannot be written stays where it was.
import { ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY } from '../stores/storageKeys';

export { ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY };

type TextStorage = Pick<Storage, 'getItem' | 'setItem'>;

/** Reads a stored text; null when it is missing or storage cannot be reached. */
export function readStored(key: string, storage?: TextStorage): string | null {
  try {
    return (storage ?? localStorage).getItem(key);
  } catch {
    return null;
  }
}

/** Stores a text; when storage is full or blocked the value is simply not kept. */
export function writeStored(key: string, value: string, storage?: TextStorage): void {
  try {
    (storage ?? localStorage).setItem(key, value);
  } catch {
    // Nothing more to do.
  }
}

export function readAlertCursor(): string | null {
  return readStored(ALERT_CURSOR_KEY);
}

export function writeAlertCursor(value: string): void {
  writeStored(ALERT_CURSOR_KEY, value);
}

/** True the first time on this device (until a sign-out clears the flag); marks it as seen. */
export function claimTrayExplanation(): boolean {
  if (readStored(TRAY_EXPLAINED_KEY) !== null) return false;
  writeStored(TRAY_EXPLAINED_KEY, '1');
  return true;
}
