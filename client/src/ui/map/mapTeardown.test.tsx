// Once a screen with a map goes, nothing of the map keeps running: the map is removed (which also
// gives back its WebGL context), and no timer, animation frame or window listener is left behind.
import { act, render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeMap, installFakeMapLibrary, jobsPin, settleMaps } from '../../../test/fakeMapLibrary';
import { chooseTheme } from '../theme';
import { JobsMap } from './JobsMap';
import { MapPreview } from './MapPreview';
import { StreetMap } from './StreetMap';

const aircraft = { latitude: 39.57, longitude: -104.85 };
const mechanic = { latitude: 39.7, longitude: -104.99 };

/** Window and document listeners added and not yet removed. */
function trackListeners() {
  const held = new Set<string>();
  const spies = [window, document].flatMap((target) => {
    const name = target === window ? 'window' : 'document';
    const key = (type: string, listener: unknown) => `${name}:${type}:${String(listener)}`;
    const ids = new WeakMap<object, number>();
    let next = 0;
    const id = (listener: unknown) => {
      if (listener === null || (typeof listener !== 'object' && typeof listener !== 'function')) return 0;
      if (!ids.has(listener)) ids.set(listener, ++next);
      return ids.get(listener);
    };
    const add = target.addEventListener.bind(target);
    const remove = target.removeEventListener.bind(target);
    return [
      vi.spyOn(target, 'addEventListener').mockImplementation((type, listener, options) => {
        held.add(key(type, id(listener)));
        add(type, listener, options);
      }),
      vi.spyOn(target, 'removeEventListener').mockImplementation((type, listener, options) => {
        held.delete(key(type, id(listener)));
        remove(type, listener, options);
      }),
    ];
  });
  return { held, stop: () => spies.forEach((spy) => spy.mockRestore()) };
}

describe('a map screen that goes', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    vi.useFakeTimers();
    fake = installFakeMapLibrary();
  });
  afterEach(() => {
    fake.restore();
    vi.useRealTimers();
    delete document.documentElement.dataset.theme;
  });

  it.each<[string, () => ReactElement]>([
    [
      'the street map',
      () => <StreetMap aircraft={aircraft} mechanic={mechanic} aircraftLabel="KAPA" mechanicLabel="Dana" />,
    ],
    ['the board map', () => <JobsMap pins={[jobsPin()]} selected={null} onSelect={() => undefined} />],
    ['the desk preview', () => <MapPreview />],
  ])('%s leaves no map, timer or listener running', async (_name, view) => {
    // React's own document listener comes with its first root, once for the page.
    render(<div />).unmount();
    const listeners = trackListeners();
    try {
      const shown = render(view());
      await act(async () => {
        await settleMaps();
        await vi.advanceTimersByTimeAsync(3_000);
      });
      const maps = [...FakeMap.instances];
      expect(maps.length).toBeGreaterThan(0);
      shown.unmount();

      expect(maps.every((map) => map.removed)).toBe(true);
      expect(vi.getTimerCount()).toBe(0);
      expect([...listeners.held]).toEqual([]);
      // A theme change or time passing afterwards touches no map.
      const styles = maps.map((map) => map.style);
      act(() => chooseTheme('dark'));
      await act(() => vi.advanceTimersByTimeAsync(10_000));
      expect(maps.map((map) => map.style)).toEqual(styles);
      expect(FakeMap.instances).toHaveLength(maps.length);
    } finally {
      listeners.stop();
    }
  });
});
