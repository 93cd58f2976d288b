import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakePageGeolocation, rawPosition } from '../../../test/fakeGeolocation';
import {
  endLiveShareOnSignOut,
  liveShareSnapshot,
  startLiveShare,
  stopLiveShare,
  subscribeLiveShare,
  type LiveShareState,
  type ShareSink,
} from './liveShare';
import type { PositionFix } from './position';

class Finished extends Error {}

function fakeSink() {
  const sent: { jobId: string; fix: PositionFix; at: number }[] = [];
  const cleared: string[] = [];
  let failWith: unknown = null;
  const sink: ShareSink = {
    send: vi.fn(async (jobId: string, fix: PositionFix) => {
      sent.push({ jobId, fix, at: Date.now() });
      if (failWith !== null) throw failWith;
    }),
    clear: vi.fn(async (jobId: string) => {
      cleared.push(jobId);
    }),
    isFinished: (error) => error instanceof Finished,
  };
  return {
    sink,
    sent,
    cleared,
    failNextWith(error: unknown) {
      failWith = error;
    },
  };
}

const flush = async () => {
  for (let i = 0; i < 5; i++) await Promise.resolve();
};

describe('live sharing', () => {
  let page: FakePageGeolocation;
  let uninstall: () => void;
  let states: LiveShareState[];
  let unsubscribe: () => void;

  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(Date.UTC(2026, 5, 1, 12));
    page = new FakePageGeolocation();
    uninstall = page.install();
    states = [];
    unsubscribe = subscribeLiveShare((s) => states.push(s));
  });

  afterEach(async () => {
    unsubscribe();
    await endLiveShareOnSignOut();
    uninstall();
    vi.useRealTimers();
  });

  async function started(jobId: string, sink: ShareSink) {
    const pending = startLiveShare(jobId, sink);
    page.emit(rawPosition(1, 1, 5));
    expect(await pending).toBe(true);
  }

  it('sends fixes arriving every 10 s at 0, 30 and 60 s only', async () => {
    const { sink, sent } = fakeSink();
    await started('job-1', sink);
    for (let second = 10; second <= 70; second += 10) {
      await vi.advanceTimersByTimeAsync(10_000);
      page.emit(rawPosition(1, second, 5));
    }
    const start = Date.UTC(2026, 5, 1, 12);
    expect(sent.map((s) => (s.at - start) / 1000)).toEqual([0, 30, 60]);
    expect(liveShareSnapshot()).toEqual({ jobId: 'job-1', lastSentAt: start + 60_000, problem: null });
  });

  it('shows a problem on a passing failure and carries on with the next fix', async () => {
    const share = fakeSink();
    share.failNextWith(new Error('offline'));
    await started('job-1', share.sink);
    await flush();
    expect(liveShareSnapshot()).toMatchObject({
      jobId: 'job-1',
      problem: 'Could not send your location just now. Trying again.',
      lastSentAt: null,
    });
    share.failNextWith(null);
    await vi.advanceTimersByTimeAsync(30_000);
    page.emit(rawPosition(2, 2, 5));
    await flush();
    expect(liveShareSnapshot()).toMatchObject({ jobId: 'job-1', problem: null, lastSentAt: Date.now() });
  });

  it('ends on a finishing failure: the watch stops and the state resets', async () => {
    const share = fakeSink();
    await started('job-1', share.sink);
    await vi.advanceTimersByTimeAsync(30_000);
    share.failNextWith(new Finished());
    page.emit(rawPosition(2, 2, 5));
    await flush();
    expect(liveShareSnapshot()).toEqual({ jobId: null, lastSentAt: null, problem: null });
    expect(page.live).toHaveLength(0);
  });

  it('starts one watch only for the same job, and replaces the watch for another job', async () => {
    const { sink } = fakeSink();
    await started('job-1', sink);
    expect(await startLiveShare('job-1', sink)).toBe(true);
    expect(page.watches.size).toBe(1);

    const other = startLiveShare('job-2', sink);
    expect(page.live).toHaveLength(1); // the first watch is gone, the new one waits
    expect(liveShareSnapshot().jobId).toBeNull();
    page.emit(rawPosition(3, 3, 5));
    expect(await other).toBe(true);
    expect(liveShareSnapshot().jobId).toBe('job-2');
  });

  it('overlapping starts leave no watch behind that nobody can stop', async () => {
    const { sink, sent } = fakeSink();
    const first = startLiveShare('job-1', sink);
    const again = startLiveShare('job-1', sink);
    const second = startLiveShare('job-2', sink);
    expect(again).toBe(first);
    page.emit(rawPosition(1, 1, 5));
    expect(await first).toBe(false);
    expect(await second).toBe(true);
    expect(page.live).toHaveLength(1);
    expect(sent.map((s) => s.jobId)).toEqual(['job-2']);
    expect(liveShareSnapshot().jobId).toBe('job-2');
  });

  it('a refused watch leaves the reason as the problem', async () => {
    const { sink } = fakeSink();
    const pending = startLiveShare('job-1', sink);
    page.fail(1);
    expect(await pending).toBe(false);
    expect(liveShareSnapshot()).toEqual({
      jobId: null,
      lastSentAt: null,
      problem: 'Location was not allowed on this device.',
    });
  });

  it('stop clears the position of the shared job and tells every listener with a new record', async () => {
    const share = fakeSink();
    await started('job-1', share.sink);
    const before = liveShareSnapshot();
    stopLiveShare(share.sink);
    expect(liveShareSnapshot()).not.toBe(before);
    expect(states.at(-1)).toEqual({ jobId: null, lastSentAt: null, problem: null });
    expect(page.live).toHaveLength(0);
    await flush();
    expect(share.cleared).toEqual(['job-1']);
  });

  it('after a sign-out no position is sent, also from a start still under way', async () => {
    const share = fakeSink();
    await started('job-1', share.sink);
    await endLiveShareOnSignOut();
    expect(share.cleared).toEqual(['job-1']);
    await vi.advanceTimersByTimeAsync(60_000);
    page.emit(rawPosition(2, 2, 5));

    const pending = startLiveShare('job-2', share.sink);
    await endLiveShareOnSignOut();
    page.emit(rawPosition(3, 3, 5));
    expect(await pending).toBe(false);
    await flush();
    expect(share.sent.map((s) => s.jobId)).toEqual(['job-1']);
    expect(page.live).toHaveLength(0);
    expect(liveShareSnapshot()).toEqual({ jobId: null, lastSentAt: null, problem: null });
  });
});
