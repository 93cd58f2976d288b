import { describe, expect, it } from 'vitest';
import { LOGO_RING_ARCS, PLANE_PATH, ringArcPath } from './logo';

describe('ringArcPath', () => {
  it('draws clockwise arcs with angles measured from straight up', () => {
    expect(ringArcPath(26, 0, 90)).toBe('M50.00 24.00 A26 26 0 0 1 76.00 50.00');
    expect(ringArcPath(39, 180, 270)).toBe('M50.00 89.00 A39 39 0 0 1 11.00 50.00');
  });
});

describe('LOGO_RING_ARCS', () => {
  it('holds an inner and an outer arc for each quarter, in order', () => {
    expect(LOGO_RING_ARCS).toHaveLength(8);
    [0, 90, 180, 270].forEach((q, i) => {
      expect(LOGO_RING_ARCS[2 * i]).toEqual({ d: ringArcPath(26, q + 22, q + 68), width: 4.5, opacity: 1 });
      expect(LOGO_RING_ARCS[2 * i + 1]).toEqual({
        d: ringArcPath(39, q + 28, q + 62),
        width: 3.5,
        opacity: 0.55,
      });
    });
  });
});

describe('the aeroplane', () => {
  it('stays within its geometry: fuselage 44.5 to 55.5, nose at y 4, tail at y 95, tips at x 5 and 95', () => {
    const xs: number[] = [];
    const ys: number[] = [];
    for (const [, x, y] of PLANE_PATH.matchAll(/[ML]([\d.]+) ([\d.]+)/g)) {
      xs.push(Number(x));
      ys.push(Number(y));
    }
    expect(Math.min(...xs)).toBe(5);
    expect(Math.max(...xs)).toBe(95);
    expect(Math.max(...ys)).toBe(95);
    // The nose is a half circle of radius 5.5 centred at y 9.5, so its top is at y 4.
    expect(PLANE_PATH).toMatch(/^M44\.5 9\.5A5\.5 5\.5 0 0 1 55\.5 9\.5/);
  });
});
