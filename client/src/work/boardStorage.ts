// What the board remembers on this device: list or map, and how long the working-away notice
// stays put away. Every read and write ignores storage errors.
import { BOARD_VIEW_KEY, PUT_AWAY_UNTIL_KEY } from '../core/stores/storageKeys';
import { safeLocalStorage } from '../core/stores/safeStorage';

export type BoardViewMode = 'map' | 'list';

/** "Not now" puts the working-away notice away for a day. */
export const WORKING_AWAY_PUT_AWAY_MS = 86_400_000;

function read(key: string): string | null {
  return safeLocalStorage()?.getItem(key) ?? null;
}

function write(key: string, value: string): void {
  try {
    safeLocalStorage()?.setItem(key, value);
  } catch {
    // The choice holds for this visit only.
  }
}

/** "list" only when that very text is stored; "map" otherwise, also when reading fails. */
export function boardViewMode(): BoardViewMode {
  try {
    return read(BOARD_VIEW_KEY) === 'list' ? 'list' : 'map';
  } catch {
    return 'map';
  }
}

export function storeBoardViewMode(mode: BoardViewMode): void {
  write(BOARD_VIEW_KEY, mode);
}

export function hideWorkingAway(now: number = Date.now()): void {
  write(PUT_AWAY_UNTIL_KEY, String(now + WORKING_AWAY_PUT_AWAY_MS));
}

export function workingAwayHidden(now: number = Date.now()): boolean {
  try {
    return Number(read(PUT_AWAY_UNTIL_KEY) ?? 0) > now;
  } catch {
    return false;
  }
}
