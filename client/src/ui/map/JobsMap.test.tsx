import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { chooseTheme } from '../theme';
import {
  FakeMap,
  installFakeMapLibrary,
  jobsPin as pin,
  onlyMap,
  settleMaps,
} from '../../../test/fakeMapLibrary';
import { JobsMap, type JobsMapProps } from './JobsMap';
import { LIGHT_MAP_PALETTE } from './mapStyle';

const KAPA = pin('KAPA');
const KTEB = pin('KTEB', { latitude: 40.85, longitude: -74.06, count: 3, urgent: true });

/** The board's side: keeps the selection as the board does. */
function Board(
  props: Omit<JobsMapProps, 'selected' | 'onSelect'> & { onSelect?: (a: string | null) => void },
) {
  const [selected, setSelected] = useState<string | null>(null);
  return (
    <JobsMap
      {...props}
      selected={selected}
      onSelect={(airport) => {
        props.onSelect?.(airport);
        setSelected(airport);
      }}
    />
  );
}

describe('JobsMap', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    fake = installFakeMapLibrary();
  });
  afterEach(() => fake.restore());

  it.each([
    ['no pins and no home keeps the country view', [], null, { center: [-96, 38.5], zoom: 3 }, []],
    [
      'no pins eases to the home point',
      [],
      { latitude: 40, longitude: -105 },
      { center: [-105, 40], zoom: 7 },
      ['easeTo'],
    ],
    ['one pin centres on it at zoom 8', [KAPA], null, { center: [-104.85, 39.57], zoom: 8 }, ['easeTo']],
    ['more pins fit their box', [KAPA, KTEB], null, { center: [-104.85, 39.57], zoom: 8 }, ['fitBounds']],
  ] as const)('%s', async (_name, pins, home, start, camera) => {
    render(<JobsMap pins={pins} selected={null} onSelect={() => undefined} home={home} />);
    await settleMaps();
    const map = onlyMap();
    expect(map.options).toMatchObject({ ...start, dragRotate: false, attributionControl: false });
    expect(map.camera.map((c) => c.kind)).toEqual(camera);
    expect(screen.getByRole('group').getAttribute('aria-label')).toBe(
      `Map of open jobs: ${pins.length} ${pins.length === 1 ? 'airport' : 'airports'}`,
    );
  });

  it('keeps one labelled button per airport and toggles the selection without reaching the map', async () => {
    const onSelect = vi.fn();
    const mapClicks = vi.fn();
    const { rerender } = render(<Board pins={[KAPA, KTEB]} onSelect={onSelect} />);
    await settleMaps();
    const map = onlyMap();
    map.container.addEventListener('click', mapClicks);
    const teterboro = screen.getByRole('button', { name: 'KTEB: 3 open jobs, one grounded now' });
    expect(teterboro).toHaveClass('jobs-map-pin', 'urgent');
    // The library's own classes, which place the marker, stay beside the pin's.
    expect(teterboro).toHaveClass('maplibregl-marker', 'maplibregl-marker-anchor-center');
    expect(teterboro.textContent).toBe('3');
    expect(teterboro.title).toBe('KTEB: 3 open jobs, one grounded now');

    await userEvent.click(teterboro);
    expect(teterboro).toHaveAttribute('aria-pressed', 'true');
    expect(teterboro).toHaveClass('selected');
    await userEvent.click(teterboro);
    expect(onSelect.mock.calls).toEqual([['KTEB'], [null]]);
    expect(teterboro).toHaveAttribute('aria-pressed', 'false');
    expect(mapClicks).not.toHaveBeenCalled();

    const before = map.markers.slice();
    rerender(
      <Board pins={[KAPA, { ...KTEB, count: 1, urgent: false, firstCall: true }]} onSelect={onSelect} />,
    );
    expect(map.markers).toEqual(before);
    expect(teterboro.getAttribute('aria-label')).toBe('KTEB: 1 open job');
    expect(teterboro).toHaveClass('offered');

    rerender(<Board pins={[KTEB]} onSelect={onSelect} />);
    expect(map.markers.map((m) => m.element)).toEqual([teterboro]);
    expect(FakeMap.instances).toHaveLength(1);
  });

  it('reframes only when the set of airports or the home point changes', async () => {
    const { rerender } = render(<JobsMap pins={[KAPA, KTEB]} selected={null} onSelect={() => undefined} />);
    await settleMaps();
    const map = onlyMap();
    expect(map.camera).toHaveLength(1);
    rerender(<JobsMap pins={[{ ...KTEB, count: 9 }, KAPA]} selected="KAPA" onSelect={() => undefined} />);
    expect(map.camera).toHaveLength(1);
    rerender(<JobsMap pins={[KAPA]} selected={null} onSelect={() => undefined} />);
    expect(map.camera).toHaveLength(2);
    rerender(
      <JobsMap
        pins={[KAPA]}
        selected={null}
        onSelect={() => undefined}
        home={{ latitude: 1, longitude: 2 }}
      />,
    );
    expect(map.camera).toHaveLength(3);
  });

  it('recentres every job with animation and clears the selection', async () => {
    const onSelect = vi.fn();
    render(
      <JobsMap
        pins={[KAPA, KTEB]}
        selected="KAPA"
        onSelect={onSelect}
        home={{ latitude: 1, longitude: 2 }}
      />,
    );
    await settleMaps();
    await userEvent.click(screen.getByRole('button', { name: 'Show every job on the map' }));
    expect(onSelect).toHaveBeenCalledWith(null);
    expect(onlyMap().camera.at(-1)).toMatchObject({
      kind: 'fitBounds',
      args: [expect.anything(), { duration: 600 }],
    });
  });

  it('follows the theme and falls back when the map cannot start', async () => {
    const { unmount } = render(<JobsMap pins={[KAPA]} selected={null} onSelect={() => undefined} />);
    await settleMaps();
    act(() => chooseTheme('light'));
    expect(onlyMap().style.layers[0]).toMatchObject({
      paint: { 'background-color': LIGHT_MAP_PALETTE.ground },
    });
    unmount();
    expect(onlyMap().removed).toBe(true);

    FakeMap.failNext = true;
    render(
      <JobsMap
        pins={[KAPA]}
        selected={null}
        onSelect={() => undefined}
        fallback={<p>The list still works</p>}
      />,
    );
    await settleMaps();
    expect(screen.getByText('The list still works')).toBeInTheDocument();
  });
});
