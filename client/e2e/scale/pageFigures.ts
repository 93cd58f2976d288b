// What the scale benchmark reads from a page: the long tasks the engine reports (a script kept
// from the first moment of every page), the page's elements, its JavaScript heap after a
// collection, and the frames drawn while a list scrolls. Figures only; nothing here judges them.
import type { Page, Response } from 'playwright-core';

/** Installed before any of the page's own scripts: every long task, as the engine reports it. */
export const LONG_TASK_RECORDER = `
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.__longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
`;

interface LongTask {
  start: number;
  duration: number;
}

declare global {
  interface Window {
    __longTasks: LongTask[];
  }
}

/** The page's clock now, to count the long tasks from. */
export const pageNow = (page: Page): Promise<number> => page.evaluate(() => performance.now());

/**
 * Waits until the page has drawn twice and run a task after that, so that the work a change set
 * off has run and its long tasks have been reported.
 */
export async function settled(page: Page): Promise<void> {
  await page.evaluate(
    () =>
      new Promise<void>((done) =>
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(), 0))),
      ),
  );
}

export interface Blocking {
  /** The longest task since the mark, in ms. */
  longest: number;
  /** The time past 50 ms of every task since the mark (total blocking time), in ms. */
  blocking: number;
  /** The main thread's time in tasks since the mark, in ms of its own CPU clock. */
  cpu: number;
}

/** Reads the main thread's time in tasks so far, in ms, from the engine's own counters. */
export type CpuClock = () => Promise<number>;

/** The page's main-thread CPU clock; made as the page is, so that it counts from its start. */
export async function mainThreadClock(page: Page): Promise<CpuClock> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  return async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return 1000 * (metrics.find((m) => m.name === 'TaskDuration')?.value ?? 0);
  };
}

/** The long tasks since `from` (the page's clock), and the CPU time since `cpuFrom` (the clock's). */
export async function blockingSince(
  page: Page,
  from: number,
  clock: CpuClock,
  cpuFrom: number,
): Promise<Blocking> {
  const tasks = await page.evaluate((since) => window.__longTasks.filter((t) => t.start >= since), from);
  return {
    longest: Math.max(0, ...tasks.map((t) => t.duration)),
    blocking: tasks.reduce((sum, t) => sum + Math.max(0, t.duration - 50), 0),
    cpu: (await clock()) - cpuFrom,
  };
}

/**
 * The long tasks of one poll: from now until the next answer to `poll` has arrived whole and the
 * page has drawn what it changed. Null when no such request comes within `withinMs`.
 */
export async function blockingOfOnePoll(
  page: Page,
  clock: CpuClock,
  poll: RegExp,
  withinMs: number,
): Promise<Blocking | null> {
  const from = await pageNow(page);
  let answer: Response;
  let cpuFrom: number;
  try {
    const request = page.waitForRequest((r) => poll.test(new URL(r.url()).pathname), { timeout: withinMs });
    const answered = page.waitForResponse((r) => poll.test(new URL(r.url()).pathname), { timeout: withinMs });
    // The CPU time counts from the poll's own request, not from the wait before it.
    await request;
    cpuFrom = await clock();
    answer = await answered;
  } catch {
    return null;
  }
  await answer.finished();
  await settled(page);
  return blockingSince(page, from, clock, cpuFrom);
}

/** The page's elements and its JavaScript heap in use after a collection, in MB. */
export async function pageSize(page: Page): Promise<{ elements: number; heapMb: number }> {
  const elements = await page.evaluate(() => document.getElementsByTagName('*').length);
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    return { elements, heapMb: usedSize / 1_048_576 };
  } finally {
    await cdp.detach();
  }
}

/** Records the time between each two frames in window.__frameGaps until __stopFrames is set. */
const FRAME_RECORDER = `
  window.__frameGaps = [];
  window.__stopFrames = false;
  requestAnimationFrame((first) => {
    let last = first;
    const frame = (at) => {
      window.__frameGaps.push(at - last);
      last = at;
      if (!window.__stopFrames) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
`;

/** The longest time between two frames while `act` runs, in ms. */
export async function worstFrameWhile(page: Page, act: () => Promise<void>): Promise<number> {
  await page.evaluate(FRAME_RECORDER);
  await act();
  return page.evaluate(() => {
    const state = window as unknown as { __stopFrames?: boolean; __frameGaps: number[] };
    state.__stopFrames = true;
    return Math.max(0, ...state.__frameGaps);
  });
}

/**
 * The longest time between two frames while the wheel scrolls the list under `over` down, step by
 * step, to its end or `steps` steps, in ms; the frames of the wheel's own steps only.
 */
export async function worstScrollFrame(page: Page, over: string, steps = 40): Promise<number> {
  const box = await page.locator(over).first().boundingBox();
  if (!box) return Number.NaN;
  await page.mouse.move(box.x + box.width / 2, Math.min(box.y + 200, box.y + box.height / 2));
  return worstFrameWhile(page, async () => {
    for (let i = 0; i < steps; i += 1) {
      await page.mouse.wheel(0, 600);
      await settled(page);
    }
  });
}
