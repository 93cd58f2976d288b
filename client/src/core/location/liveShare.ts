// Live sharing of a mechanic's position with the operator while on the way to a job. One share per
// page, independent of the screen that started it; screens follow it with useSyncExternalStore.
import { watchDevicePosition, type PositionWatch } from './devicePosition';
import type { PositionFix } from './position';

export const LIVE_SHARE_INTERVAL_MS = 30_000;
export const SEND_PROBLEM_TEXT = 'Could not send your location just now. Trying again.';

export interface LiveShareState {
  /** The job whose position is being shared, or null. */
  readonly jobId: string | null;
  /** Milliseconds since the epoch of the last accepted send, or null. */
  readonly lastSentAt: number | null;
  /** A sentence for the user, or null. */
  readonly problem: string | null;
}

/** Where the positions of one job go; the job page gives one built on the service's client. */
export interface ShareSink {
  send(jobId: string, fix: PositionFix): Promise<unknown>;
  clear(jobId: string): Promise<unknown>;
  /** True when a send failure means the sharing is over. */
  isFinished(error: unknown): boolean;
}

const IDLE: LiveShareState = { jobId: null, lastSentAt: null, problem: null };

/** The page's one live-sharing state; every change replaces the record. */
let liveShareState: LiveShareState = IDLE;
const listeners = new Set<(next: LiveShareState) => void>();

/** The running share: its watch, the job and the sink it reports to. */
let running: { watch: PositionWatch; jobId: string; sink: ShareSink } | null = null;
/** A start still waiting for its watch. */
let starting: { jobId: string; result: Promise<boolean> } | null = null;
/**
 * Bumped by every start, stop and sign-out: a watch or a send that belongs to an older generation
 * no longer touches the state and sends nothing more.
 */
let generation = 0;

function setState(patch: Partial<LiveShareState> | null): void {
  liveShareState = patch === null ? IDLE : { ...liveShareState, ...patch };
  for (const listener of [...listeners]) listener(liveShareState);
}

export function liveShareSnapshot(): LiveShareState {
  return liveShareState;
}

export function subscribeLiveShare(listener: (next: LiveShareState) => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

function haltWatch(): void {
  running?.watch.stop();
  running = null;
}

/** Ends the share starting or running: nothing it started or asked for changes the state after this. */
function endShare(): void {
  generation++;
  starting = null;
  haltWatch();
  setState(null);
}

/** Resolves to true while the job's position is being shared, false when the watch failed. */
export function startLiveShare(jobId: string, sink: ShareSink): Promise<boolean> {
  if (running && running.jobId === jobId && liveShareState.jobId === jobId) return Promise.resolve(true);
  if (starting && starting.jobId === jobId) return starting.result;

  const mine = ++generation;
  haltWatch();
  setState(null);

  let lastSendAt: number | null = null;
  const onFix = (fix: PositionFix) => {
    if (mine !== generation) return;
    const now = Date.now();
    if (lastSendAt !== null && now - lastSendAt < LIVE_SHARE_INTERVAL_MS) return;
    lastSendAt = now;
    sink.send(jobId, fix).then(
      () => {
        if (mine === generation) setState({ lastSentAt: Date.now(), problem: null });
      },
      (error: unknown) => {
        if (mine !== generation) return;
        if (sink.isFinished(error)) {
          generation++;
          haltWatch();
          setState(null);
        } else {
          setState({ problem: SEND_PROBLEM_TEXT });
        }
      },
    );
  };

  const result = watchDevicePosition(onFix)
    .then((outcome) => {
      if (mine !== generation) {
        // Overtaken by a later start, a stop or a sign-out: this watch must not live on.
        if (outcome.ok) outcome.watch.stop();
        return false;
      }
      if (!outcome.ok) {
        setState({ jobId: null, problem: outcome.reason });
        return false;
      }
      running = { watch: outcome.watch, jobId, sink };
      setState({ jobId, problem: null });
      return true;
    })
    .finally(() => {
      if (starting?.result === result) starting = null;
    });
  starting = { jobId, result };
  return result;
}

/** Stops sharing, whatever job it was for, and clears the position on the service. */
export function stopLiveShare(sink: ShareSink): void {
  const jobId = running?.jobId ?? liveShareState.jobId ?? starting?.jobId ?? null;
  endShare();
  if (jobId !== null) sink.clear(jobId).catch(() => undefined);
}

/**
 * Ends sharing on sign-out: no position of the account that signs out is sent after this call.
 * The position is cleared on the service through the share's own sink while the session may
 * still be good; that failing is ignored.
 */
export async function endLiveShareOnSignOut(): Promise<void> {
  const ended = running;
  endShare();
  if (ended) await ended.sink.clear(ended.jobId).catch(() => undefined);
}
