// The job page's copy of one job: the cached copy at once, the service's copy as it comes, kept
// fresh by polling while the job is live, on focus, and when the connection returns.
import { useEffect, useMemo, useRef } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { updateLiveActivity } from '../../ui/jobs/liveActivity';
import { LIVE_POLL_MS, useVisibleInterval } from '../../core/api/polling';
import type { CachedResult } from '../../core/stores/responseCache';
import type { Job } from '../../core/api/records/job';
import { useLoad } from '../../ui/useLoad';
import { isLive } from './jobText';

export interface JobLoad {
  shown: CachedResult<Job> | null;
  /** The failure of the last load, or null after a success; kept while the job is asked again. */
  failure: unknown;
  /** Whether the job is asked again after a failed load. */
  retrying: boolean;
  load: () => Promise<void>;
}

/** The members whose change the lock screen's live activity shows. */
function liveActivityKey(job: Job): string {
  return JSON.stringify([
    job.id,
    job.status,
    job.etaAt ?? null,
    job.mechanic?.fullName ?? null,
    job.viewerRole ?? null,
    job.postedByYou ?? null,
  ]);
}

/**
 * Reads the job from the service. The service answering again is as good as the connection coming
 * back: writes kept while it could not be reached go now, in order and with their own idempotency
 * keys, also when the device never lost its network, and the job is read once more after them.
 */
async function refreshAndFlush(api: ApiClient, id: string): Promise<CachedResult<Job>> {
  const result = await api.refreshJob(id);
  if ((await api.pendingWrites()) === 0) return result;
  const flushed = await api.flushQueue().catch(() => null);
  if ((flushed?.sent.length ?? 0) === 0) return result;
  return (await api.refreshJob(id).catch(() => null)) ?? result;
}

export function useJob(api: ApiClient, id: string): JobLoad {
  const cached = useMemo(() => api.cachedJob(id), [api, id]);
  const fresh = useLoad(() => refreshAndFlush(api, id), [api, id], { reloadOn: ['focus', 'online'] });
  const shown = fresh.data ?? cached;

  // The lock screen follows the service's copy, and is told only when what it shows has changed.
  const activityKey = useRef<string | null>(cached ? liveActivityKey(cached.data) : null);
  useEffect(() => {
    if (fresh.data === null) return;
    const key = liveActivityKey(fresh.data.data);
    if (key === activityKey.current) return;
    activityKey.current = key;
    void updateLiveActivity(api, fresh.data.data);
  }, [api, fresh.data]);

  const { reload } = fresh;
  const failed = fresh.status === 'failed';
  // A job never read (no copy here, no answer) is asked again on every poll until it comes.
  const live = shown !== null ? isLive(shown.data.status) : failed;
  useVisibleInterval(() => void reload(), live, LIVE_POLL_MS);

  return { shown, failure: failed ? fresh.error : null, retrying: failed && fresh.pending, load: reload };
}
