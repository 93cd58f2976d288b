// The two local-storage keys of the desktop alerts. Storage failures are ignored: a cursor that
// cannot be read asks from the start, one that cannot be written stays where it was.
export const ALERT_CURSOR_KEY = 'quorvel.alerts.cursor';
export const TRAY_EXPLAINED_KEY = 'quorvel.tray.explained';

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // Storage is full or blocked; nothing more to do.
  }
}

export function readAlertCursor(): string | null {
  return read(ALERT_CURSOR_KEY);
}

export function writeAlertCursor(value: string): void {
  write(ALERT_CURSOR_KEY, value);
}

/** True the first time on this device (until a sign-out clears the flag); marks it as seen. */
export function claimTrayExplanation(): boolean {
  if (read(TRAY_EXPLAINED_KEY) !== null) return false;
  write(TRAY_EXPLAINED_KEY, '1');
  return true;
}
