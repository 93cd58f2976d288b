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

  it("draws the pins as the map's own clustered source, with one named button over each drawn pin", async () => {
    const onSelect = vi.fn();
    const mapClicks = vi.fn();
    render(<Board pins={[KAPA, KTEB]} onSelect={onSelect} />);
    await settleMaps();
    const map = onlyMap();
    map.container.addEventListener('click', mapClicks);
    expect(map.markers).toEqual([]);
    expect(map.style.sources.jobs).toMatchObject({ type: 'geojson', cluster: true });
    expect(map.getLayer('jobs-pin')).toMatchObject({ type: 'circle', source: 'jobs' });
    const teterboro = screen.getByRole('button', { name: 'KTEB: 3 open jobs, one grounded now' });
    expect(teterboro).toHaveClass('jobs-map-pin', 'urgent');
    expect(teterboro.textContent).toBe('3');
    expect(teterboro.title).toBe('KTEB: 3 open jobs, one grounded now');
    // Placed over the map's own drawing of the pin.
    expect(teterboro.style.left).toBe(`${-74.06 * 10}px`);

    await userEvent.click(teterboro);
    expect(teterboro).toHaveAttribute('aria-pressed', 'true');
    expect(teterboro).toHaveClass('selected');
    expect(map.filters.get('jobs-selected')).toEqual([
      'all',
      ['!', ['has', 'point_count']],
      ['==', ['get', 'airport'], 'KTEB'],
    ]);
    await userEvent.click(teterboro);
    expect(onSelect.mock.calls).toEqual([['KTEB'], [null]]);
    expect(teterboro).toHaveAttribute('aria-pressed', 'false');
    expect(mapClicks).not.toHaveBeenCalled();
  });

  it('gives the map new data only when a drawn fact changes, and redraws the buttons from what it drew', async () => {
    const { rerender } = render(<Board pins={[KAPA, KTEB]} />);
    await settleMaps();
    const map = onlyMap();
    const before = screen.getAllByRole('button', { name: /open job/ });
    // An equal poll: new objects with the same facts.
    rerender(<Board pins={[{ ...KAPA }, { ...KTEB }]} />);
    act(() => map.fire('idle'));
    expect(map.setDataCalls).toBe(0);
    expect(screen.getAllByRole('button', { name: /open job/ })).toEqual(before);

    rerender(<Board pins={[KAPA, { ...KTEB, count: 1, urgent: false, firstCall: true }]} />);
    expect(map.setDataCalls).toBe(1);
    act(() => map.fire('idle'));
    const teterboro = screen.getByRole('button', { name: 'KTEB: 1 open job' });
    expect(teterboro).toBe(before[0]);
    expect(teterboro).toHaveClass('offered');

    rerender(<Board pins={[KTEB]} />);
    act(() => map.fire('idle'));
    expect(screen.getAllByRole('button', { name: /open job/ })).toEqual([teterboro]);
    expect(FakeMap.instances).toHaveLength(1);
  });

  it('names a group of airports and zooms into it when pressed', async () => {
    render(<Board pins={[KAPA, KTEB]} />);
    await settleMaps();
    const map = onlyMap();
    map.rendered = [
      {
        geometry: { type: 'Point', coordinates: [-90, 40] },
        properties: { cluster_id: 2, point_count: 2, count: 4, urgent: true, firstCall: false },
      },
    ];
    act(() => map.fire('moveend'));
    await userEvent.click(screen.getByRole('button', { name: '2 airports: 4 open jobs, one grounded now' }));
    expect(map.camera.at(-1)).toMatchObject({ kind: 'easeTo', args: [{ center: [-90, 40], zoom: 12 }] });
  });

  it('is one tab stop whose arrow keys walk the drawn pins in reading order', async () => {
    const north = pin('KFNL', { latitude: 40.45, longitude: -105.01 });
    render(<Board pins={[KAPA, KTEB, north]} />);
    await settleMaps();
    const names = () =>
      screen.getAllByRole('button', { name: /open job/ }).map((b) => b.getAttribute('aria-label'));
    // KFNL and KTEB lie in one row of the map, KAPA below them.
    expect(names()).toEqual(['KFNL: 1 open job', 'KTEB: 3 open jobs, one grounded now', 'KAPA: 1 open job']);
    const stops = () => screen.getAllByRole('button', { name: /open job/ }).filter((b) => b.tabIndex === 0);
    expect(stops().map((b) => b.getAttribute('aria-label'))).toEqual(['KFNL: 1 open job']);
    stops()[0].focus();
    await userEvent.keyboard('{ArrowRight}{ArrowRight}{ArrowRight}');
    expect(document.activeElement?.getAttribute('aria-label')).toBe('KAPA: 1 open job');
    await userEvent.keyboard('{Home}');
    expect(document.activeElement?.getAttribute('aria-label')).toBe('KFNL: 1 open job');
    await userEvent.keyboard('{Enter}');
    expect(stops().map((b) => b.getAttribute('aria-label'))).toEqual(['KFNL: 1 open job']);
    expect(document.activeElement).toHaveAttribute('aria-pressed', 'true');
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
    // The new style keeps the pins.
    expect(onlyMap().style.sources.jobs).toMatchObject({ data: { features: [{ properties: KAPA }] } });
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
