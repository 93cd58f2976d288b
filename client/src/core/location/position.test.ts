import { describe, expect, it } from 'vitest';
import { bearingDegrees, milesBetween, toPositionFix } from './position';

describe('milesBetween', () => {
  it.each([
    [
      'one degree of latitude along a meridian',
      { latitude: 0, longitude: 0 },
      { latitude: 1, longitude: 0 },
      69.1,
    ],
    [
      'the same point twice',
      { latitude: 39.57, longitude: -104.85 },
      { latitude: 39.57, longitude: -104.85 },
      0,
    ],
    [
      'Centennial to Teterboro',
      { latitude: 39.5701, longitude: -104.8494 },
      { latitude: 40.8501, longitude: -74.0608 },
      1618.6,
    ],
    ['antipodes', { latitude: 0, longitude: 0 }, { latitude: 0, longitude: 180 }, 12436.9],
  ])('%s', (_name, a, b, miles) => {
    expect(milesBetween(a, b)).toBe(miles);
  });
});

describe('bearingDegrees', () => {
  it.each([
    [{ latitude: 0, longitude: 1 }, 90],
    [{ latitude: 1, longitude: 0 }, 0],
    [{ latitude: 0, longitude: -1 }, 270],
    [{ latitude: -1, longitude: 0 }, 180],
  ])('from (0, 0) to %o is %d', (to, bearing) => {
    expect(bearingDegrees({ latitude: 0, longitude: 0 }, to)).toBeCloseTo(bearing, 9);
  });

  it('stays in [0, 360)', () => {
    const b = bearingDegrees({ latitude: 0, longitude: 0 }, { latitude: 1, longitude: -1e-12 });
    expect(b).toBeGreaterThanOrEqual(0);
    expect(b).toBeLessThan(360);
    expect(Object.is(bearingDegrees({ latitude: 5, longitude: 5 }, { latitude: 5, longitude: 5 }), -0)).toBe(
      false,
    );
  });
});

describe('toPositionFix', () => {
  const received = Date.UTC(2026, 0, 2, 3, 4, 5);
  it.each([
    ['rounds 100.4 m down', 100.4, 1000, 100, new Date(1000).toISOString()],
    ['rounds 100.6 m up', 100.6, 1000, 101, new Date(1000).toISOString()],
    ['keeps a missing accuracy as null', undefined, 1000, null, new Date(1000).toISOString()],
    ['ignores a non-finite accuracy', Number.NaN, 1000, null, new Date(1000).toISOString()],
    ['uses the receive time for a zero timestamp', 5, 0, 5, new Date(received).toISOString()],
    ['uses the receive time for a missing timestamp', 5, undefined, 5, new Date(received).toISOString()],
    [
      'uses the receive time for a non-finite timestamp',
      5,
      Number.POSITIVE_INFINITY,
      5,
      new Date(received).toISOString(),
    ],
  ])('%s', (_name, accuracy, timestamp, accuracyM, at) => {
    expect(toPositionFix({ coords: { latitude: 1, longitude: 2, accuracy }, timestamp }, received)).toEqual({
      latitude: 1,
      longitude: 2,
      accuracyM,
      at,
    });
  });
});
