// The state of the desktop updates: the app frame's banner state and the answer of every check.
export type UpdateState =
  | { kind: 'none' }
  | { kind: 'idle' }
  | { kind: 'checking' }
  | { kind: 'current' }
  | { kind: 'ready'; version: string }
  | { kind: 'installing'; version: string }
  | { kind: 'failed'; version?: string }
  | { kind: 'unavailable' };

export const UPDATE_CHECK_INTERVAL_MS = 21_600_000;
export const FOCUS_RECHECK_GAP_MS = 3_600_000;
export const DOWNLOAD_PATH = '/download';

export function downloadPagePath(): string {
  return DOWNLOAD_PATH;
}
