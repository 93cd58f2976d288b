import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, renderHook } from '@testing-library/react';
import { useNow } from './useNow';

describe('useNow', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-06-15T18:00:00Z'));
  });
  afterEach(() => vi.useRealTimers());

  it('ticks every 500 ms while active and holds the last time when stopped', () => {
    const start = Date.now();
    const { result, rerender } = renderHook(({ active }) => useNow(active), {
      initialProps: { active: true },
    });
    expect(result.current).toBe(start);
    act(() => vi.advanceTimersByTime(499));
    expect(result.current).toBe(start);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toBe(start + 500);
    act(() => vi.advanceTimersByTime(1000));
    expect(result.current).toBe(start + 1500);

    rerender({ active: false });
    expect(vi.getTimerCount()).toBe(0);
    act(() => vi.advanceTimersByTime(5000));
    expect(result.current).toBe(start + 1500);
  });

  it('starts no timer while inactive and clears its timer on unmount', () => {
    const idle = renderHook(() => useNow(false));
    expect(vi.getTimerCount()).toBe(0);
    const start = idle.result.current;
    act(() => vi.advanceTimersByTime(2000));
    expect(idle.result.current).toBe(start);

    const live = renderHook(() => useNow(true));
    expect(vi.getTimerCount()).toBe(1);
    live.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
