import { afterEach, describe, expect, it, vi } from 'vitest';
import { afterFirstPaint } from './firstPaint';

/** Frames that come only when the test draws one, and the page's visibility. */
function page(hidden: boolean) {
  const frames: FrameRequestCallback[] = [];
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
  vi.stubGlobal('cancelAnimationFrame', (id: number) => delete frames[id - 1]);
  const visibility = vi
    .spyOn(document, 'visibilityState', 'get')
    .mockReturnValue(hidden ? 'hidden' : 'visible');
  return {
    draw: () => frames.splice(0).forEach((frame) => frame?.(0)),
    hide: () => {
      visibility.mockReturnValue('hidden');
      document.dispatchEvent(new Event('visibilitychange'));
    },
  };
}

describe('afterFirstPaint', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('runs the work after the next frame, once', () => {
    vi.useFakeTimers();
    const shown = page(false);
    const work = vi.fn();
    afterFirstPaint(work);
    vi.runAllTimers();
    expect(work).not.toHaveBeenCalled();
    shown.draw();
    vi.runAllTimers();
    shown.hide();
    vi.runAllTimers();
    expect(work).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a page hidden from the start (a window in the tray)', true],
    ['a page hidden before its frame came', false],
  ])('does not wait for frames on %s', (_, hiddenAtStart) => {
    vi.useFakeTimers();
    const shown = page(hiddenAtStart);
    const work = vi.fn();
    afterFirstPaint(work);
    if (!hiddenAtStart) shown.hide();
    vi.runAllTimers();
    expect(work).toHaveBeenCalledTimes(1);
    shown.draw();
    vi.runAllTimers();
    expect(work).toHaveBeenCalledTimes(1);
  });

  it('does nothing once cancelled', () => {
    vi.useFakeTimers();
    const shown = page(false);
    const work = vi.fn();
    afterFirstPaint(work)();
    shown.draw();
    shown.hide();
    vi.runAllTimers();
    expect(work).not.toHaveBeenCalled();
  });
});
