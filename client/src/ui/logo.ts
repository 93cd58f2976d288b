// Geometry of the brand mark on a 100 × 100 grid: a ring of eight arcs around an aeroplane seen
// from above.

export const BRASS = '#c9a86a';
export const INK = '#f2ece0';

export const PLANE_TRANSFORM = 'translate(50 50) scale(0.36) translate(-50 -50)';

/** Rounded nose at y 4, swept wings to x 5 and 95, a tailplane to x 28 and 72, pointed tail at y 95. */
export const PLANE_PATH =
  'M44.5 9.5A5.5 5.5 0 0 1 55.5 9.5L55.5 33L95 54L95 62L55.5 51L55.5 74L72 84L72 90L55.5 85L50 95' +
  'L44.5 85L28 90L28 84L44.5 74L44.5 51L5 62L5 54L44.5 33Z';

export interface RingArc {
  d: string;
  width: number;
  opacity: number;
}

function point(r: number, degrees: number): string {
  const a = (degrees * Math.PI) / 180;
  return `${(50 + r * Math.sin(a)).toFixed(2)} ${(50 - r * Math.cos(a)).toFixed(2)}`;
}

/** A clockwise arc around (50, 50); angles in degrees, clockwise from straight up. */
export function ringArcPath(r: number, from: number, to: number): string {
  return `M${point(r, from)} A${r} ${r} 0 0 1 ${point(r, to)}`;
}

export const LOGO_RING_ARCS: readonly RingArc[] = [0, 90, 180, 270].flatMap((q) => [
  { d: ringArcPath(26, q + 22, q + 68), width: 4.5, opacity: 1 },
  { d: ringArcPath(39, q + 28, q + 62), width: 3.5, opacity: 0.55 },
]);
