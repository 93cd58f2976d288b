import { afterEach, describe, expect, it, vi } from 'vitest';
import { milesBetween } from '../../core/location/position';
import { arrivalText, freshnessText, milesText, minutesSince, minutesUntil } from './approachText';
import { jobsPin } from '../../../test/fakeMapLibrary';
import { fitJobsMap, jobsMapStart, jobsPinClass, jobsPinLabel, type JobsMapPin } from './jobsMapFit';
import type { MapInstance } from './mapLibrary';
import { destinationPoint, metresBetween, radarDot, radarScaleMiles } from './mapMath';
import { fitStreetMap, pinElement } from './streetMapFit';

const pin = (over: Partial<JobsMapPin> = {}) => jobsPin('KAPA', over);

function cameraSpy() {
  const map = { jumpTo: vi.fn(), easeTo: vi.fn(), fitBounds: vi.fn() };
  return { map, asMap: map as unknown as MapInstance };
}

describe('radarScaleMiles', () => {
  it.each([
    [0, 1],
    [0.1, 1],
    [0.84, 2],
    [3, 5],
    [4.2, 10],
    [8.3, 10],
    [200, 250],
    [416, 500],
    [420, 600],
    [600, 800],
    [750, 1000],
  ])('%d miles uses the %d-mile ring', (miles, scale) => {
    expect(radarScaleMiles(miles)).toBe(scale);
  });
});

describe('radarDot', () => {
  const aircraft = { latitude: 0, longitude: 0 };
  it.each([
    ['north, half way out', { latitude: 1, longitude: 0 }, 2.5, 120, 70],
    ['east, four fifths out', { latitude: 0, longitude: 1 }, 4, 200, 120],
    [
      'south, beyond the ring stays on it',
      { latitude: -1, longitude: 0 },
      1000,
      120,
      120 + 100 * (1000 / 1300),
    ],
    ['on the aircraft', { latitude: 0, longitude: 0 }, 0, 120, 120],
  ])('%s', (_name, mechanic, miles, x, y) => {
    const dot = radarDot(aircraft, mechanic, miles);
    expect(dot.x).toBeCloseTo(x, 6);
    expect(dot.y).toBeCloseTo(y, 6);
  });
});

describe('destinationPoint and metresBetween', () => {
  it.each([0, 45, 225, 260, 359])('a point 14 miles out at %d degrees is 14 miles away', (bearing) => {
    const start = { latitude: 39.5701, longitude: -104.8494 };
    expect(milesBetween(start, destinationPoint(start, 14, bearing))).toBe(14);
  });

  it('does not normalise the longitude', () => {
    expect(destinationPoint({ latitude: 0, longitude: 179.9 }, 69.1 * 0.2, 90).longitude).toBeGreaterThan(
      180,
    );
  });

  it.each([
    [{ lat: 0, lng: 0 }, { lat: 0, lng: 0 }, 0],
    [{ lat: 0, lng: 0 }, { lat: 1, lng: 0 }, 111_195],
    [{ lat: 0, lng: 0 }, { lat: 0, lng: 180 }, 20_015_087],
  ])('metres from %o to %o', (a, b, metres) => {
    expect(metresBetween(a, b)).toBeCloseTo(metres, -1);
  });
});

describe('approach texts', () => {
  it.each([
    [-3, 'Arriving now'],
    [0, 'Arriving now'],
    [1, 'About 1 min away'],
    [59, 'About 59 min away'],
    [60, 'About 1 hr away'],
    [75, 'About 1 hr 15 min away'],
    [125, 'About 2 hr 5 min away'],
  ])('arrivalText(%d) reads %s', (minutes, text) => {
    expect(arrivalText(minutes)).toBe(text);
  });

  it.each([
    [0.1, 'At the field'],
    [0.19, 'At the field'],
    [0.2, '0.2 mi out'],
    [12.5, '12.5 mi out'],
  ])('%d miles reads %s', (miles, text) => {
    expect(milesText(miles)).toBe(text);
  });

  it.each([
    [0, 'Dana · updated just now'],
    [4, 'Dana · updated 4 min ago'],
    [5, 'Dana · updated 5 min ago, may have lost signal'],
  ])('a fix %d minutes old reads %s', (minutes, text) => {
    expect(freshnessText('Dana', minutes)).toBe(text);
  });

  it('counts minutes down since a fix and rounds minutes until arrival, never below 0', () => {
    const now = Date.parse('2026-06-01T12:00:00Z');
    expect(minutesSince('2026-06-01T11:55:30Z', now)).toBe(4);
    expect(minutesSince('2026-06-01T12:01:00Z', now)).toBe(0);
    expect(minutesSince('not a time', now)).toBe(0);
    expect(minutesUntil('2026-06-01T12:10:31Z', now)).toBe(11);
    expect(minutesUntil('2026-06-01T11:50:00Z', now)).toBe(0);
  });
});

describe('jobs map pins', () => {
  it.each([
    [pin(), false, 'jobs-map-pin', 'KAPA: 1 open job'],
    [pin({ count: 3, urgent: true }), false, 'jobs-map-pin urgent', 'KAPA: 3 open jobs, one grounded now'],
    [pin({ count: 2, firstCall: true }), true, 'jobs-map-pin offered selected', 'KAPA: 2 open jobs'],
    [
      pin({ urgent: true, firstCall: true }),
      true,
      'jobs-map-pin urgent offered selected',
      'KAPA: 1 open job, one grounded now',
    ],
  ])('%o (selected %s) has classes %s and reads %s', (p, selected, classes, label) => {
    expect(jobsPinClass(p, selected)).toBe(classes);
    expect(jobsPinLabel(p)).toBe(label);
  });

  it.each([
    [[], null, { center: [-96, 38.5], zoom: 3 }],
    [[], { latitude: 40, longitude: -105 }, { center: [-105, 40], zoom: 7 }],
    [
      [pin(), pin({ airport: 'KBJC', longitude: -105.1 })],
      { latitude: 40, longitude: -105 },
      { center: [-104.85, 39.57], zoom: 8 },
    ],
  ])('starts %#', (pins, home, view) => {
    expect(jobsMapStart(pins, home)).toEqual(view);
  });

  it('frames nothing, one pin or a box', () => {
    const { map, asMap } = cameraSpy();
    fitJobsMap(asMap, [], true, null);
    expect(map.easeTo).not.toHaveBeenCalled();
    fitJobsMap(asMap, [], false, { latitude: 40, longitude: -105 });
    expect(map.easeTo).toHaveBeenLastCalledWith(
      expect.objectContaining({ center: [-105, 40], zoom: 7, animate: false }),
    );
    fitJobsMap(asMap, [pin()], true, null);
    expect(map.easeTo).toHaveBeenLastCalledWith({ center: [-104.85, 39.57], zoom: 8, duration: 600 });
    fitJobsMap(
      asMap,
      [pin(), pin({ latitude: 40.85, longitude: -74.06 }), pin({ latitude: 26.2, longitude: -80.17 })],
      true,
      null,
    );
    expect(map.fitBounds).toHaveBeenCalledWith(
      [
        [-104.85, 26.2],
        [-74.06, 40.85],
      ],
      { padding: { top: 56, left: 48, right: 64, bottom: 64 }, maxZoom: 9, duration: 600 },
    );
  });
});

describe('street map pins', () => {
  it('builds pins from text and attributes, the aircraft with its drawing', () => {
    const aircraft = pinElement('aircraft', '<b>KAPA</b>');
    expect(aircraft.className).toBe('street-map-pin aircraft');
    expect(aircraft.getAttribute('aria-label')).toBe('<b>KAPA</b>');
    expect(aircraft.title).toBe('<b>KAPA</b>');
    expect(aircraft.querySelector('b')).toBeNull();
    const svg = aircraft.querySelector('svg');
    expect(svg?.namespaceURI).toBe('http://www.w3.org/2000/svg');
    expect(svg?.getAttribute('aria-hidden')).toBe('true');
    expect(svg?.getAttribute('viewBox')).toBe('0 0 24 24');
    expect(svg?.querySelector('path')?.getAttribute('d')).toBe(
      'M21 16v-2l-8-5V3.5a1.5 1.5 0 0 0-3 0V9l-8 5v2l8-2.5V19l-2 1.5V22l3.5-1 3.5 1v-1.5L13 19v-5.5z',
    );
    expect(aircraft.querySelectorAll('svg')).toHaveLength(1);
    expect(pinElement('mechanic', 'Dana').childElementCount).toBe(0);
  });

  it('frames the box of both points, or jumps to the aircraft alone', () => {
    const { map, asMap } = cameraSpy();
    const aircraft = { latitude: 39.57, longitude: -104.85 };
    fitStreetMap(asMap, aircraft, { latitude: 39.7, longitude: -104.99 }, true);
    expect(map.fitBounds).toHaveBeenCalledWith(
      [
        [-104.99, 39.57],
        [-104.85, 39.7],
      ],
      { padding: { top: 44, left: 56, right: 64, bottom: 68 }, maxZoom: 14, duration: 800 },
    );
    fitStreetMap(asMap, aircraft, null, false);
    expect(map.jumpTo).toHaveBeenCalledWith({ center: [-104.85, 39.57], zoom: 12 });
  });
});

describe('camera moves under reduced motion', () => {
  const stubMotion = (reduce: boolean) =>
    vi.stubGlobal('matchMedia', (query: string) => ({
      matches: reduce && query === '(prefers-reduced-motion: reduce)',
    }));
  afterEach(() => vi.unstubAllGlobals());

  const aircraft = { latitude: 39.57, longitude: -104.85 };
  const moves: [string, (map: MapInstance) => void, 'easeTo' | 'fitBounds', number][] = [
    ['the board on one pin', (map) => fitJobsMap(map, [pin()], true, null), 'easeTo', 600],
    [
      'the board on a box',
      (map) => fitJobsMap(map, [pin(), pin({ latitude: 40.85, longitude: -74.06 })], true, null),
      'fitBounds',
      600,
    ],
    [
      'the street map on both points',
      (map) => fitStreetMap(map, aircraft, { latitude: 39.7, longitude: -104.99 }, true),
      'fitBounds',
      800,
    ],
  ];

  it.each(moves)('%s jumps when motion is reduced, and glides otherwise', (_name, move, kind, ms) => {
    const { map, asMap } = cameraSpy();
    stubMotion(true);
    move(asMap);
    expect(map[kind].mock.lastCall?.at(-1)).toMatchObject({ duration: 0, animate: false });
    stubMotion(false);
    move(asMap);
    expect(map[kind].mock.lastCall?.at(-1)).toMatchObject({ duration: ms });
    expect(map[kind].mock.lastCall?.at(-1)).not.toHaveProperty('animate');
  });
});
