// The two local-storage keys of the desktop alerts. Storage failures are ignored: a cursor that
// cannot be read asks from the start, one that cannot be written stays where it was.
import { storedText, storeText } from '../stores/safeStorage';
import { ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY } from '../stores/storageKeys';

export { ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY };

export function readAlertCursor(): string | null {
  return storedText(ALERT_CURSOR_KEY);
}

/** Stores the cursor, or forgets it for null (it belongs to the signed-in account). */
export function writeAlertCursor(value: string | null): void {
  storeText(ALERT_CURSOR_KEY, value);
}

/** True the first time on this device (until a sign-out clears the flag); marks it as seen. */
export function claimTrayExplanation(): boolean {
  if (storedText(TRAY_EXPLAINED_KEY) !== null) return false;
  storeText(TRAY_EXPLAINED_KEY, '1');
  return true;
}
