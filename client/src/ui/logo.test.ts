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
    const inner = { width: 4.5, opacity: 1 };
    const outer = { width: 3.5, opacity: 0.55 };
    expect(LOGO_RING_ARCS).toEqual([
      { d: 'M59.74 25.89 A26 26 0 0 1 74.11 40.26', ...inner },
      { d: 'M68.31 15.57 A39 39 0 0 1 84.43 31.69', ...outer },
      { d: 'M74.11 59.74 A26 26 0 0 1 59.74 74.11', ...inner },
      { d: 'M84.43 68.31 A39 39 0 0 1 68.31 84.43', ...outer },
      { d: 'M40.26 74.11 A26 26 0 0 1 25.89 59.74', ...inner },
      { d: 'M31.69 84.43 A39 39 0 0 1 15.57 68.31', ...outer },
      { d: 'M25.89 40.26 A26 26 0 0 1 40.26 25.89', ...inner },
      { d: 'M15.57 31.69 A39 39 0 0 1 31.69 15.57', ...outer },
    ]);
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
