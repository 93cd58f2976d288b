import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as external from '../../core/device/openExternal';
import { destinationPoint } from './mapMath';
import { ApproachView } from './ApproachView';
import { FakeMap, installFakeMapLibrary, settleMaps } from '../../../test/fakeMapLibrary';
import { setMapLibraryImporter } from './mapLibrary';
import { WaitingForLocation } from './WaitingForLocation';

const aircraft = { latitude: 39.5701, longitude: -104.8494 };
const NOW = Date.parse('2026-06-01T18:00:00Z');
const minutesAgo = (m: number) => new Date(NOW - m * 60_000).toISOString();
const mechanicAt = (miles: number, over: { at?: string; etaAt?: string | null } = {}) => ({
  ...destinationPoint(aircraft, miles, 90),
  at: over.at ?? minutesAgo(0),
  etaAt: over.etaAt ?? null,
});

/** Times of day come with the locale's narrow space before AM and PM. */
const plain = (text: string | null | undefined) => text?.replace(/\s/g, ' ') ?? null;

describe('the approach views', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
    vi.setSystemTime(NOW);
    fake = installFakeMapLibrary();
  });
  afterEach(() => {
    fake.restore();
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it.each([
    [
      'at the field, even with an arrival time',
      0.1,
      { etaAt: '2026-06-01T18:10:00Z' },
      'At the field',
      null,
      'Dana · updated just now',
    ],
    [
      'out with an arrival time',
      12.5,
      { etaAt: '2026-06-01T19:15:20Z' },
      '12.5 mi out',
      'About 1 hr 15 min away · arriving about 1:15 PM',
      'Dana · updated just now',
    ],
    ['four minutes old', 3, { at: minutesAgo(4.5) }, '3 mi out', null, 'Dana · updated 4 min ago'],
    [
      'five minutes old',
      3,
      { at: minutesAgo(5) },
      '3 mi out',
      null,
      'Dana · updated 5 min ago, may have lost signal',
    ],
  ])('%s', async (_name, miles, over, milesLine, etaLine, freshness) => {
    const { container } = render(
      <ApproachView mechanic={mechanicAt(miles, over)} aircraft={aircraft} airport="KAPA" name="Dana Ruiz" />,
    );
    await settleMaps();
    expect(container.querySelector('.approach-miles')?.textContent).toBe(milesLine);
    expect(plain(container.querySelector('.approach-eta')?.textContent)).toBe(etaLine);
    expect(screen.getByText(freshness)).toBeInTheDocument();
    expect(FakeMap.instances[0].markers.map((m) => m.element.getAttribute('aria-label'))).toEqual([
      'KAPA',
      'Dana',
    ]);
  });

  it('renews the age of the fix every 15 seconds', async () => {
    render(
      <ApproachView
        mechanic={mechanicAt(3, { at: minutesAgo(0.9) })}
        aircraft={aircraft}
        airport="KAPA"
        name="Dana"
      />,
    );
    expect(screen.getByText('Dana · updated just now')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(15_000));
    expect(screen.getByText('Dana · updated 1 min ago')).toBeInTheDocument();
  });

  it('shows the radar with the same texts when maps cannot load', async () => {
    setMapLibraryImporter(() => Promise.reject(new Error('no WebGL')));
    const { container } = render(
      <ApproachView
        mechanic={mechanicAt(3, { etaAt: '2026-06-01T18:09:00Z' })}
        aircraft={aircraft}
        airport="KAPA"
        name="Dana Ruiz"
      />,
    );
    await settleMaps();
    const radar = screen.getByRole('img', { name: 'Dana is 3 miles from KAPA' });
    expect([...radar.querySelectorAll('.ring-label')].map((t) => t.textContent)).toEqual(['2.5 mi', '5 mi']);
    const dot = radar.querySelector('circle.mechanic');
    expect(Number(dot?.getAttribute('cx'))).toBeCloseTo(120 + 100 * (3 / 5), 1);
    expect(Number(dot?.getAttribute('cy'))).toBeCloseTo(120, 0);
    expect(container.querySelector('.approach-miles')?.textContent).toBe('3 mi out');
    expect(plain(container.querySelector('.approach-eta')?.textContent)).toBe(
      'About 9 min away · arriving about 12:09 PM',
    );
  });

  it('opens the mechanic in the maps of the platform', async () => {
    vi.useRealTimers();
    const open = vi.spyOn(external, 'openExternal').mockResolvedValue(undefined);
    const mechanic = { latitude: 39.6, longitude: -104.8, at: new Date().toISOString() };
    render(<ApproachView mechanic={mechanic} aircraft={aircraft} airport="KAPA" name="Dana Ruiz" />);
    await userEvent.click(screen.getByRole('button', { name: 'See on map' }));
    expect(open).toHaveBeenCalledWith(expect.stringContaining('/maps/search/?api=1&query=39.6,-104.8'));
  });

  it('waits for the first position with the aircraft alone', async () => {
    render(<WaitingForLocation aircraft={aircraft} airport="KAPA" name="Dana Ruiz" />);
    await settleMaps();
    expect(screen.getByText('On the way')).toBeInTheDocument();
    expect(
      screen.getByText(
        "Waiting for Dana's location. They appear on the map as soon as their phone shares it.",
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole('group', { name: 'Map: the aircraft at KAPA' })).toBeInTheDocument();
    expect(FakeMap.instances[0].markers).toHaveLength(1);
  });
});
