import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useVisibleInterval } from './polling';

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
