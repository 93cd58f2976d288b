// Whether the system asks for reduced motion, and the camera moves that follow from it.

const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

/** Whether the system asks for reduced motion; false when the query cannot be made. */
export function prefersReducedMotion(): boolean {
  try {
    return typeof window !== 'undefined' && window.matchMedia(REDUCED_MOTION_QUERY).matches;
  } catch {
    return false;
  }
}

/** A map camera move's timing: `ms` long, or a jump when not animated or when motion is reduced. */
export function cameraMotion(animate: boolean, ms: number): { duration: number; animate?: false } {
  return animate && !prefersReducedMotion() ? { duration: ms } : { duration: 0, animate: false };
}
