import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STALE_RESPONSE, useLatestResponse, useVisibleInterval } from './polling';

let visibility: DocumentVisibilityState = 'visible';
let online = true;

beforeEach(() => {
  vi.useFakeTimers();
  visibility = 'visible';
  online = true;
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function becomes(state: DocumentVisibilityState) {
  visibility = state;
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

describe('useVisibleInterval', () => {
  it('calls on the interval only while visible, whatever the browser believes of the network', () => {
    const fn = vi.fn();
    renderHook(() => useVisibleInterval(fn, true, 5_000));
    vi.advanceTimersByTime(10_000);
    expect(fn).toHaveBeenCalledTimes(2);
    online = false;
    vi.advanceTimersByTime(10_000);
    expect(fn).toHaveBeenCalledTimes(4);
    online = true;
    visibility = 'hidden';
    vi.advanceTimersByTime(5_000);
    expect(fn).toHaveBeenCalledTimes(4);
  });

  it('calls once on becoming visible, then on the interval, also while the browser says offline', () => {
    const fn = vi.fn();
    online = false;
    visibility = 'hidden';
    renderHook(() => useVisibleInterval(fn, true, 5_000));
    vi.advanceTimersByTime(10_000);
    expect(fn).not.toHaveBeenCalled();
    becomes('visible');
    expect(fn).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(10_000);
    expect(fn).toHaveBeenCalledTimes(3);
  });

  it('calls the latest function without restarting the timer, and stops when disabled or gone', () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender, unmount } = renderHook(({ fn, on }) => useVisibleInterval(fn, on, 5_000), {
      initialProps: { fn: first, on: true },
    });
    vi.advanceTimersByTime(3_000);
    rerender({ fn: second, on: true });
    vi.advanceTimersByTime(2_000);
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
    rerender({ fn: second, on: false });
    vi.advanceTimersByTime(10_000);
    becomes('visible');
    expect(second).toHaveBeenCalledTimes(1);
    rerender({ fn: second, on: true });
    unmount();
    vi.advanceTimersByTime(10_000);
    becomes('visible');
    expect(second).toHaveBeenCalledTimes(1);
  });
});

describe('useLatestResponse', () => {
  it('drops the answer of a superseded call but passes its failure on', async () => {
    const { result } = renderHook(() => useLatestResponse());
    let resolveOld!: (v: string) => void;
    let rejectOlder!: (e: Error) => void;
    const older = result.current(new Promise<string>((_, reject) => (rejectOlder = reject)));
    const old = result.current(new Promise<string>((resolve) => (resolveOld = resolve)));
    const latest = result.current(Promise.resolve('new'));
    await expect(latest).resolves.toBe('new');
    resolveOld('old');
    await expect(old).resolves.toBe(STALE_RESPONSE);
    rejectOlder(new Error('offline'));
    await expect(older).rejects.toThrow('offline');
  });

  it('keeps its counter across renders', async () => {
    const { result, rerender } = renderHook(() => useLatestResponse());
    const wrap = result.current;
    const first = wrap(Promise.resolve(1));
    rerender();
    expect(result.current).toBe(wrap);
    const second = result.current(Promise.resolve(2));
    await expect(first).resolves.toBe(STALE_RESPONSE);
    await expect(second).resolves.toBe(2);
  });
});
