// The lock-screen live activity of one job, on the iPhone only: started, updated and ended from
// the job page; its push token is handed to the service so the service can update it.
import type { AssignedMechanic, Job, JobStatus, MatchMode } from '../../core/api/records/job';
import { trackerText } from './tracker';
import { isFinishedStatus } from '../../core/api/jobStatus';
import { loadPhonePlugin, phonePlatform } from '../../core/alerts/phone';

export type LiveActivityViewer = 'operator' | 'mechanic';

export interface LiveActivityState {
  headline: string;
  detail: string;
  at: number;
  done: boolean;
  cancelled: boolean;
  /** Expected arrival in whole seconds since the epoch, or null. */
  etaEpoch: number | null;
}

export interface LiveActivityInput {
  status: JobStatus;
  tailNumber: string;
  airportCode: string;
  matchMode: MatchMode;
  etaAt: Date | null;
  assignedMechanic: Pick<AssignedMechanic, 'fullName'> | null;
  told?: boolean | null;
}

export interface LiveActivityPlugin {
  start(options: { jobId: string; tail: string; airport: string; state: LiveActivityState }): Promise<void>;
  end(options: { jobId: string; state: LiveActivityState } | Record<string, never>): Promise<void>;
  isSupported(): Promise<{ supported: boolean }>;
  addListener(event: 'token', listener: (event: { jobId: string; token: string }) => void): Promise<unknown>;
  addListener(event: 'ended', listener: (event: { jobId: string }) => void): Promise<unknown>;
}

export interface LiveActivityApi {
  followJobOnLockScreen(jobId: string, token: string): Promise<unknown>;
  stopFollowingJobOnLockScreen(jobId: string): Promise<unknown>;
}

let listenersAttachedFor: LiveActivityApi | null = null;

function onIPhone(): boolean {
  return phonePlatform() === 'ios';
}

function operatorDetail(input: LiveActivityInput): string | null {
  if (input.status === 'SUBMITTED') {
    if (input.told === false) return 'No mechanic reached yet. Dispatch can see your job.';
    if (input.matchMode === 'CHOOSE') return 'Mechanics are answering. Open the app to choose one.';
    if (input.told === true) return 'Nearby mechanics have been told.';
    return 'Open to mechanics in range.';
  }
  if (input.status === 'COMPLETE') return 'Open the app to read the summary and pay.';
  return null;
}

export function liveActivityState(input: LiveActivityInput, viewer: LiveActivityViewer): LiveActivityState {
  const tracker = trackerText({
    status: input.status,
    viewer,
    mechanicName: input.assignedMechanic?.fullName ?? null,
    airport: input.airportCode,
    tail: input.tailNumber,
    etaText: null,
    choosing: input.matchMode === 'CHOOSE',
    told: input.told,
  });
  const eta = input.etaAt?.getTime();
  const travelling = input.status === 'MATCHED' || input.status === 'EN_ROUTE';
  return {
    headline: tracker.headline,
    detail: (viewer === 'operator' ? operatorDetail(input) : null) ?? tracker.detail,
    at: tracker.at,
    done: tracker.done,
    cancelled: tracker.cancelled,
    etaEpoch: travelling && eta !== undefined && Number.isFinite(eta) ? Math.floor(eta / 1000) : null,
  };
}

export function liveActivityViewer(job: Pick<Job, 'viewerRole' | 'postedByYou'>): LiveActivityViewer | null {
  if (job.viewerRole === 'OPERATOR' || (job.viewerRole === 'ADMIN' && job.postedByYou === true))
    return 'operator';
  if (job.viewerRole === 'MECHANIC') return 'mechanic';
  return null;
}

export function liveActivityStateOf(job: Job, viewer: LiveActivityViewer): LiveActivityState {
  const fullName = job.mechanic?.fullName;
  return liveActivityState(
    {
      status: job.status,
      tailNumber: job.tail,
      airportCode: job.airport,
      matchMode: job.matchMode ?? 'FIRST',
      etaAt: job.etaAt ? new Date(job.etaAt) : null,
      assignedMechanic: fullName ? { fullName } : null,
      told: job.told,
    },
    viewer,
  );
}

function loadLiveActivityPlugin(): Promise<LiveActivityPlugin | null> {
  return loadPhonePlugin<LiveActivityPlugin>('LiveActivity');
}

/** Hands each activity's push token to the service, once per API client. Failures are ignored. */
export async function attachLiveActivityListeners(api: LiveActivityApi): Promise<void> {
  if (listenersAttachedFor === api) return;
  listenersAttachedFor = api;
  try {
    const plugin = await loadLiveActivityPlugin();
    if (!plugin) return;
    await plugin.addListener('token', ({ jobId, token }) => {
      api.followJobOnLockScreen(jobId, token).catch(() => {});
    });
    await plugin.addListener('ended', ({ jobId }) => {
      api.stopFollowingJobOnLockScreen(jobId).catch(() => {});
    });
  } catch {
    // The lock screen simply shows nothing new.
  }
}

/** Starts, updates or ends the live activity of a job. */
export async function updateLiveActivity(api: LiveActivityApi, job: Job): Promise<void> {
  if (!onIPhone()) return;
  const viewer = liveActivityViewer(job);
  if (!viewer) return;
  try {
    const state = liveActivityStateOf(job, viewer);
    const plugin = await loadLiveActivityPlugin();
    if (!plugin) return;
    if (isFinishedStatus(job.status)) {
      await plugin.end({ jobId: job.id, state });
      return;
    }
    if (!(await plugin.isSupported()).supported) return;
    await attachLiveActivityListeners(api);
    await plugin.start({ jobId: job.id, tail: job.tail, airport: job.airport, state });
  } catch {
    // The lock screen simply shows nothing new.
  }
}

/** Ends every live activity (at sign-out). */
export async function endAllLiveActivities(): Promise<void> {
  if (!onIPhone()) return;
  try {
    const plugin = await loadLiveActivityPlugin();
    await plugin?.end({});
  } catch {
    // Nothing to end.
  }
}
