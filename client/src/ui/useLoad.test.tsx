import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useLoad } from './useLoad';

/** A fetch whose every call waits until the test answers it, by the order of the calls. */
function heldFetch<T>() {
  const calls: { key: string; resolve: (value: T) => void; reject: (error: unknown) => void }[] = [];
  const fetchFor = (key: string) =>
    new Promise<T>((resolve, reject) => {
      calls.push({ key, resolve, reject });
    });
  const answer = async (index: number, value: T) => {
    await act(async () => calls[index].resolve(value));
  };
  const fail = async (index: number, error: unknown) => {
    await act(async () => calls[index].reject(error));
  };
  return { calls, fetchFor, answer, fail };
}

function renderLoad(initial = 'a') {
  const held = heldFetch<string>();
  const hook = renderHook(({ key }) => useLoad(() => held.fetchFor(key), [key]), {
    initialProps: { key: initial },
  });
  return { ...held, ...hook };
}

const view = ({ status, data, error }: { status: string; data: unknown; error: unknown }) => ({
  status,
  data,
  error,
});

describe('useLoad', () => {
  it('loads when opened, shows a failure with its error, and a reload that succeeds clears it', async () => {
    const { result, calls, answer, fail } = renderLoad();
    expect(view(result.current)).toEqual({ status: 'loading', data: null, error: null });
    const offline = new Error('offline');
    await fail(0, offline);
    expect(view(result.current)).toEqual({ status: 'failed', data: null, error: offline });

    let reloaded!: Promise<void>;
    act(() => {
      reloaded = result.current.reload();
    });
    expect(calls).toHaveLength(2);
    expect(result.current.status).toBe('failed');
    await answer(1, 'A');
    await reloaded;
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'A', error: null });
  });

  it('keeps the last good answer while reloading and after a failed reload', async () => {
    const { result, answer, fail } = renderLoad();
    await answer(0, 'first');
    act(() => void result.current.reload());
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'first', error: null });
    await fail(1, 'down');
    expect(view(result.current)).toEqual({ status: 'failed', data: 'first', error: 'down' });
    act(() => void result.current.reload());
    await answer(2, 'second');
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'second', error: null });
  });

  it('drops the shown answer at once when the dependencies change, and asks for the new subject', async () => {
    const { result, rerender, calls, answer } = renderLoad();
    await answer(0, 'A');
    rerender({ key: 'b' });
    expect(calls.map((c) => c.key)).toEqual(['a', 'b']);
    expect(view(result.current)).toEqual({ status: 'loading', data: null, error: null });
    await answer(1, 'B');
    expect(result.current.data).toBe('B');
  });

  it('keeps the answer for the old dependencies until the new ones answer, where asked to', async () => {
    const held = heldFetch<string>();
    const { result, rerender } = renderHook(
      ({ key }) => useLoad(() => held.fetchFor(key), [key], { keepAcrossChanges: true }),
      { initialProps: { key: 'a' } },
    );
    await held.answer(0, 'A');
    rerender({ key: 'b' });
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'A', error: null });
    await held.fail(1, 'down');
    expect(view(result.current)).toEqual({ status: 'failed', data: 'A', error: 'down' });
    rerender({ key: 'c' });
    await held.answer(2, 'C');
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'C', error: null });
  });

  // Each row makes requests 0 and 1, then settles 1 before 0: only request 1 may be shown.
  it.each([
    { name: 'a reload answered before an earlier reload', second: 'reload', late: 'answer' },
    { name: 'a reload answered before an earlier failure', second: 'reload', late: 'failure' },
    { name: 'new dependencies answered before the old ones', second: 'change', late: 'answer' },
    { name: 'new dependencies answered before an old failure', second: 'change', late: 'failure' },
  ] as const)('applies only the latest request: $name', async ({ second, late }) => {
    const { result, rerender, answer, fail } = renderLoad();
    if (second === 'reload') act(() => void result.current.reload());
    else rerender({ key: 'b' });
    await answer(1, 'latest');
    if (late === 'answer') await answer(0, 'stale');
    else await fail(0, new Error('stale'));
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'latest', error: null });
  });

  it('says a request is on its way from the first ask until its answer or failure, also while an old answer stays', async () => {
    const held = heldFetch<string>();
    const { result, rerender } = renderHook(
      ({ key }) => useLoad(() => held.fetchFor(key), [key], { keepAcrossChanges: true }),
      { initialProps: { key: 'a' } },
    );
    const seen = () => [result.current.status, result.current.data, result.current.pending];
    expect(seen()).toEqual(['loading', null, true]);
    await held.answer(0, 'A');
    expect(seen()).toEqual(['loaded', 'A', false]);
    act(() => void result.current.reload());
    expect(seen()).toEqual(['loaded', 'A', true]);
    await held.fail(1, 'down');
    expect(seen()).toEqual(['failed', 'A', false]);
    // Already on the render that brings the new dependencies, before the effect asks.
    rerender({ key: 'b' });
    expect(seen()).toEqual(['failed', 'A', true]);
    act(() => void result.current.reload());
    // The earlier request for 'b' is dropped: it ends nothing.
    await held.answer(2, 'dropped');
    expect(seen()).toEqual(['failed', 'A', true]);
    act(() => result.current.set('saved'));
    expect(seen()).toEqual(['loaded', 'saved', false]);
  });

  it('asks nothing until enabled, then loads', async () => {
    const fetch = vi.fn(() => Promise.resolve(7));
    const { result, rerender } = renderHook(({ on }) => useLoad(() => fetch(), [], { enabled: on }), {
      initialProps: { on: false },
    });
    expect(result.current.status).toBe('idle');
    await act(() => result.current.reload());
    expect(fetch).not.toHaveBeenCalled();
    rerender({ on: true });
    await act(async () => undefined);
    expect(view(result.current)).toEqual({ status: 'loaded', data: 7, error: null });
  });

  it('counts a fetch that throws at once as a failure', async () => {
    const { result } = renderHook(() =>
      useLoad<number>(() => {
        throw new Error('bad query');
      }, []),
    );
    await act(async () => undefined);
    expect(result.current.status).toBe('failed');
    expect(result.current.error).toEqual(new Error('bad query'));
  });

  it('takes an answer the screen set over one still on its way', async () => {
    const { result, answer } = renderLoad();
    await answer(0, 'A');
    act(() => void result.current.reload());
    act(() => result.current.set('saved'));
    expect(view(result.current)).toEqual({ status: 'loaded', data: 'saved', error: null });
    await answer(1, 'older');
    expect(result.current.data).toBe('saved');
  });

  it('asks again on focus and when the connection returns, where asked to', async () => {
    const fetch = vi.fn(() => Promise.resolve('x'));
    const { unmount } = renderHook(() => useLoad(fetch, [], { reloadOn: ['focus', 'online'] }));
    await act(async () => undefined);
    expect(fetch).toHaveBeenCalledTimes(1);
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      window.dispatchEvent(new Event('online'));
    });
    expect(fetch).toHaveBeenCalledTimes(3);
    unmount();
    window.dispatchEvent(new Event('focus'));
    expect(fetch).toHaveBeenCalledTimes(3);
  });
  it('aborts the signal of a request once its answer would be dropped, and only then', async () => {
    const signals: AbortSignal[] = [];
    const { result, rerender, unmount } = renderHook(
      ({ key }) =>
        useLoad(
          (signal) => {
            signals.push(signal);
            return signals.length === 1 ? Promise.resolve(key) : new Promise<string>(() => undefined);
          },
          [key],
        ),
      { initialProps: { key: 'a' } },
    );
    await act(async () => undefined);
    act(() => void result.current.reload());
    rerender({ key: 'b' });
    act(() => void result.current.reload());
    unmount();
    // The first answered before anything superseded it; each later one was dropped in its turn.
    expect(signals.map((s) => s.aborted)).toEqual([false, true, true, true]);
  });

  it('with steady, draws nothing for a reload that brought nothing new, and keeps what did not change', async () => {
    type Rows = { id: string; issue: string }[];
    const held = heldFetch<Rows>();
    let renders = 0;
    const { result } = renderHook(() => {
      renders += 1;
      return useLoad(() => held.fetchFor('board'), [], { steady: true });
    });
    await held.answer(0, [
      { id: 'a', issue: 'Flat tyre' },
      { id: 'b', issue: 'No start' },
    ]);
    const first = result.current.data;
    const drawn = renders;

    act(() => void result.current.reload());
    expect(result.current.pending).toBe(false);
    await held.answer(1, [
      { id: 'a', issue: 'Flat tyre' },
      { id: 'b', issue: 'No start' },
    ]);
    expect(renders).toBe(drawn);
    expect(result.current.data).toBe(first);

    act(() => void result.current.reload());
    await held.answer(2, [
      { id: 'c', issue: 'Oil leak' },
      { id: 'a', issue: 'Flat tyre' },
      { id: 'b', issue: 'Dead' },
    ]);
    expect(renders).toBe(drawn + 1);
    const [added, kept, changed] = result.current.data ?? [];
    expect(added.id).toBe('c');
    expect(kept).toBe(first?.[0]);
    expect(changed).toEqual({ id: 'b', issue: 'Dead' });

    // A failure in between still shows; the next equal answer clears it.
    act(() => void result.current.reload());
    await held.fail(3, 'down');
    expect(result.current.status).toBe('failed');
    const shown = result.current.data;
    act(() => void result.current.reload());
    await held.answer(4, structuredClone(shown) ?? []);
    expect(view(result.current)).toEqual({ status: 'loaded', data: shown, error: null });
    expect(result.current.data).toBe(shown);
  });
});
