// Pure rules of the phone roads: the edge swipe back, the lock on return and the text zoom.

export const EDGE_START_MAX_PX = 24;
export const SWIPE_MIN_DX_PX = 70;
export const SWIPE_MAX_DY_PX = 60;
export const LOCK_AFTER_MS = 300_000;
export const TEXT_ZOOM_MIN = 0.8;
export const TEXT_ZOOM_MAX = 2;

export interface TouchPoint {
  x: number;
  y: number;
}

/** A one-finger touch from the left edge that moves far enough right and stays level goes back. */
export function isBackSwipe(start: TouchPoint, end: TouchPoint): boolean {
  return (
    start.x <= EDGE_START_MAX_PX &&
    end.x - start.x >= SWIPE_MIN_DX_PX &&
    Math.abs(end.y - start.y) < SWIPE_MAX_DY_PX
  );
}

/** Whether returning to the app after `awayMs` in the background locks it. */
export const locksOnReturn = (awayMs: number, appLockOn: boolean): boolean =>
  appLockOn && awayMs > LOCK_AFTER_MS;

/** The text zoom to apply for the system's preferred zoom, or null to leave it. */
export function textZoomFor(preferred: unknown): number | null {
  if (typeof preferred !== 'number' || !Number.isFinite(preferred) || preferred <= 0) return null;
  return Math.min(TEXT_ZOOM_MAX, Math.max(TEXT_ZOOM_MIN, preferred));
}
