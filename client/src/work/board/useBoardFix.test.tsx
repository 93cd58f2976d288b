import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SingleFixResult } from '../../core/location/devicePosition';
import { useBoardFix } from './useBoardFix';

const device = vi.hoisted(() => ({
  allowed: true,
  answers: [] as SingleFixResult[],
  asked: 0,
}));
vi.mock('../../core/location/devicePosition', () => ({
  isLocationAllowed: () => Promise.resolve(device.allowed),
  oneGoodFix: () => {
    device.asked += 1;
    const answer = device.answers.shift();
    return answer ? Promise.resolve(answer) : Promise.reject(new Error('no position service'));
  },
}));

const at = (latitude: number, longitude: number): SingleFixResult => ({
  ok: true,
  fix: { latitude, longitude, accuracyM: 10, at: '2026-12-17T09:00:00.000Z' },
});

afterEach(() => {
  vi.useRealTimers();
  device.allowed = true;
  device.answers = [];
  device.asked = 0;
});

const fiveMinutes = () => act(() => vi.advanceTimersByTimeAsync(300_000));

describe('useBoardFix', () => {
  it('takes a fix at once and every five minutes, keeping the last good one when a later one fails', async () => {
    vi.useFakeTimers();
    device.answers = [at(39.57, -104.85), { ok: false, reason: 'No fix.' }];
    const { result } = renderHook(() => useBoardFix());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(result.current).toEqual({ latitude: 39.57, longitude: -104.85 });
    await fiveMinutes();
    expect(device.asked).toBe(2);
    expect(result.current).toEqual({ latitude: 39.57, longitude: -104.85 });
    // No answer at all (the position service threw) keeps it too; the next good fix replaces it.
    await fiveMinutes();
    expect(result.current).toEqual({ latitude: 39.57, longitude: -104.85 });
    device.answers = [at(40.01, -105.27)];
    await fiveMinutes();
    expect(result.current).toEqual({ latitude: 40.01, longitude: -105.27 });
  });

  it('never asks for a position where location is not allowed, and stops once the board closes', async () => {
    vi.useFakeTimers();
    device.allowed = false;
    const { result, unmount } = renderHook(() => useBoardFix());
    await fiveMinutes();
    expect(result.current).toBeNull();
    expect(device.asked).toBe(0);
    device.allowed = true;
    unmount();
    await fiveMinutes();
    expect(device.asked).toBe(0);
  });
});
