import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { chooseTheme } from '../theme';
import { FakeMap, installFakeMapLibrary, onlyMap, settleMaps } from '../../../test/fakeMapLibrary';
import { setMapLibraryImporter } from './mapLibrary';
import { LIGHT_MAP_PALETTE } from './mapStyle';
import { StreetMap, type StreetMapProps } from './StreetMap';

const aircraft = { latitude: 39.57, longitude: -104.85 };
const mechanic = { latitude: 39.7, longitude: -104.99 };
const base: StreetMapProps = { aircraft, mechanic, aircraftLabel: 'KAPA', mechanicLabel: 'Dana' };

const features = (map: FakeMap) =>
  (map.pinsData as { features: { geometry: { type: string; coordinates: unknown }; properties: object }[] })
    .features;

describe('StreetMap', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    fake = installFakeMapLibrary();
  });
  afterEach(() => {
    fake.restore();
    delete document.documentElement.dataset.theme;
  });

  it('creates one still map on the aircraft with both pins, folded attribution and a framed view', async () => {
    render(<StreetMap {...base} className="approach-map" />);
    await settleMaps();
    const map = onlyMap();
    expect(map.options).toMatchObject({
      center: [-104.85, 39.57],
      zoom: 11,
      dragRotate: false,
      pitchWithRotate: false,
      touchPitch: false,
      attributionControl: false,
    });
    expect(map.touchZoomRotate.rotationDisabled).toBe(true);
    expect(fake.workerUrls).toEqual(['blob:worker']);
    expect(map.controls).toEqual([
      {
        control: expect.objectContaining({ options: expect.objectContaining({ compact: true }) }),
        position: 'bottom-left',
      },
    ]);
    const attribution = map.container.querySelector('.maplibregl-ctrl-attrib');
    expect(attribution?.classList.contains('maplibregl-compact-show')).toBe(false);
    expect(attribution?.hasAttribute('open')).toBe(false);
    attribution?.classList.add('maplibregl-compact-show');
    map.fire('idle');
    expect(attribution?.classList.contains('maplibregl-compact-show')).toBe(false);

    expect(
      map.markers.map((m) => [m.element.className, m.element.getAttribute('aria-label'), m.lngLat]),
    ).toEqual([
      ['street-map-pin aircraft maplibregl-marker maplibregl-marker-anchor-center', 'KAPA', [-104.85, 39.57]],
      ['street-map-pin mechanic maplibregl-marker maplibregl-marker-anchor-center', 'Dana', [-104.99, 39.7]],
    ]);
    expect(map.camera).toEqual([
      {
        kind: 'fitBounds',
        args: [
          [
            [-104.99, 39.57],
            [-104.85, 39.7],
          ],
          expect.objectContaining({ animate: false, maxZoom: 14 }),
        ],
      },
    ]);
    expect(features(map).map((f) => f.geometry.type)).toEqual(['LineString', 'Point', 'Point']);
    expect(
      screen.getByRole('group', { name: 'Map: Dana and the aircraft at KAPA' }).parentElement,
    ).toHaveClass('street-map-wrap', 'approach-map');
  });

  it('adds the transparent pin room only when asked and missing', async () => {
    render(<StreetMap {...base} />);
    await settleMaps();
    const map = onlyMap();
    map.fire('styleimagemissing', { id: 'something-else' });
    expect(map.images.size).toBe(0);
    map.fire('styleimagemissing', { id: 'pin-room' });
    const room = map.images.get('pin-room');
    expect(room && [room.width, room.height, room.data.length, room.data.every((b) => b === 0)]).toEqual([
      40,
      40,
      6400,
      true,
    ]);
  });

  it('follows the mechanic without rebuilding the map, and ignores positions that did not change', async () => {
    const { rerender } = render(<StreetMap {...base} mechanic={null} />);
    await settleMaps();
    const map = onlyMap();
    expect(map.markers).toHaveLength(1);
    expect(map.camera.at(-1)).toEqual({ kind: 'jumpTo', args: [{ center: [-104.85, 39.57], zoom: 12 }] });

    rerender(<StreetMap {...base} mechanic={{ ...mechanic }} />);
    expect(map.markers.map((m) => m.element.classList.contains('mechanic'))).toEqual([false, true]);
    expect(map.camera.at(-1)).toMatchObject({
      kind: 'fitBounds',
      args: [expect.anything(), { duration: 800 }],
    });
    expect(features(map)).toHaveLength(3);

    const moves = map.camera.length;
    rerender(<StreetMap {...base} mechanic={{ ...mechanic }} aircraft={{ latitude: 1, longitude: 1 }} />);
    expect(map.camera).toHaveLength(moves);

    rerender(<StreetMap {...base} mechanic={{ latitude: 39.65, longitude: -104.9 }} />);
    expect(map.markers[1].lngLat).toEqual([-104.9, 39.65]);
    expect(map.markers).toHaveLength(2);

    rerender(<StreetMap {...base} mechanic={null} />);
    expect(map.markers).toHaveLength(1);
    expect(features(map).map((f) => f.geometry.type)).toEqual(['Point']);
    expect(FakeMap.instances).toHaveLength(1);
  });

  it('re-styles on a theme change and keeps its pins', async () => {
    render(<StreetMap {...base} />);
    await settleMaps();
    const map = onlyMap();
    act(() => chooseTheme('light'));
    expect(map.style.layers[0]).toMatchObject({ paint: { 'background-color': LIGHT_MAP_PALETTE.ground } });
    expect(features(map)).toHaveLength(3);
  });

  it('frames both pins again from the recentre button', async () => {
    render(<StreetMap {...base} />);
    await settleMaps();
    await userEvent.click(screen.getByRole('button', { name: 'Show both on the map' }));
    expect(onlyMap().camera.at(-1)).toMatchObject({
      kind: 'fitBounds',
      args: [expect.anything(), { duration: 800 }],
    });
    expect(screen.getByTitle('Show both')).toBeInTheDocument();
  });

  it.each([
    ['the library cannot load', () => setMapLibraryImporter(() => Promise.reject(new Error('chunk')))],
    ['the map cannot start', () => (FakeMap.failNext = true)],
  ])('shows the fallback for good when %s', async (_name, breakIt) => {
    breakIt();
    render(<StreetMap {...base} fallback={<p>Radar</p>} />);
    await settleMaps();
    expect(screen.getByText('Radar')).toBeInTheDocument();
    expect(screen.queryByRole('group')).toBeNull();
  });

  it('creates nothing when unmounted before the library arrives, and removes its map on unmount', async () => {
    let release: () => void = () => undefined;
    setMapLibraryImporter(() => new Promise((resolve) => (release = () => resolve(fake.library))));
    const early = render(<StreetMap {...base} />);
    early.unmount();
    release();
    await settleMaps();
    expect(FakeMap.instances).toHaveLength(0);

    setMapLibraryImporter(async () => fake.library);
    const late = render(<StreetMap {...base} />);
    await settleMaps();
    late.unmount();
    expect(onlyMap().removed).toBe(true);
  });
});
