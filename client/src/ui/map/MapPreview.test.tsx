import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bearingDegrees, milesBetween } from '../../core/location/position';
import { FakeMap, installFakeMapLibrary } from '../../../test/fakeMapLibrary';
import { MapPreview, PREVIEW_AIRPORTS, previewPosition, previewStep } from './MapPreview';

/** Moves the clock on, letting the views catch up. */
const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

describe('the desk preview', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    vi.useFakeTimers();
    fake = installFakeMapLibrary();
  });
  afterEach(() => {
    fake.restore();
    vi.useRealTimers();
  });

  it('reaches exactly 0 only after one move more than 14 / 0.35, never below', () => {
    let left = 14;
    let moves = 0;
    while (left > 0) {
      left = previewStep(left);
      moves++;
    }
    expect(left).toBe(0);
    expect(moves).toBe(41);
    expect(previewStep(0.1)).toBe(0);
  });

  it.each([
    [14, 225],
    [7, 242.5],
    [0.35, 259.125],
  ])(
    'at %d miles left the pretend mechanic stands at that distance on its swinging bearing',
    (miles, bearing) => {
      const airport = PREVIEW_AIRPORTS[0];
      const position = previewPosition(airport, miles, 0);
      expect(milesBetween(position, airport)).toBeCloseTo(miles, 1);
      expect(bearingDegrees(airport, position)).toBeCloseTo(bearing, 6);
      expect(position).toMatchObject({ accuracyM: 12, at: new Date(0).toISOString() });
    },
  );

  it('drives in, stops at the field, offers another drive and starts over on another airport', async () => {
    render(<MapPreview />);
    await advance(0);
    expect(
      screen.getByText('A pretend mechanic, 14 mi out. Nothing here is real or saved.'),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Pause' })).toBeInTheDocument();
    await advance(1_500 * 2);
    expect(
      screen.getByText('A pretend mechanic, 13.3 mi out. Nothing here is real or saved.'),
    ).toBeInTheDocument();

    act(() => screen.getByRole('button', { name: 'Pause' }).click());
    await advance(15_000);
    expect(
      screen.getByText('A pretend mechanic, 13.3 mi out. Nothing here is real or saved.'),
    ).toBeInTheDocument();
    act(() => screen.getByRole('button', { name: 'Resume' }).click());
    await advance(1_500 * 60);
    expect(
      screen.getByText('A pretend mechanic, 0 mi out. Nothing here is real or saved.'),
    ).toBeInTheDocument();
    expect(screen.getByText('At the field')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Drive again' })).toBeInTheDocument();

    const maps = FakeMap.instances.length;
    act(() => {
      const select = screen.getByRole('combobox', { name: 'Airport' }) as HTMLSelectElement;
      select.value = 'KTEB';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await advance(0);
    expect(
      screen.getByText('A pretend mechanic, 14 mi out. Nothing here is real or saved.'),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Pause' })).toBeInTheDocument();
    expect(FakeMap.instances).toHaveLength(maps + 1);
    expect(FakeMap.instances[maps - 1].removed).toBe(true);
    expect(screen.getByRole('option', { name: 'KTEB - Teterboro, New Jersey' })).toBeInTheDocument();
  });
});
