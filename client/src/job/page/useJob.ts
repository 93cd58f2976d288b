// The job page's copy of one job: the cached copy at once, the service's copy as it comes, kept
// fresh by polling while the job is live, on focus, and when the connection returns.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { updateLiveActivity } from '../../core/alerts/liveActivity';
import { LIVE_POLL_MS, STALE_RESPONSE, useLatestResponse, useVisibleInterval } from '../../core/api/polling';
import type { CachedResult } from '../../core/stores/responseCache';
import type { Job } from '../../core/api/records/job';
import { isLive } from './jobText';

export interface JobLoad {
  shown: CachedResult<Job> | null;
  /** The failure of the last load, or null after a success. */
  failure: unknown;
  load: () => Promise<void>;
}

type Outcome = { ok: true; result: CachedResult<Job> } | { ok: false; error: unknown };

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

export function useJob(api: ApiClient, id: string): JobLoad {
  const [shown, setShown] = useState<CachedResult<Job> | null>(() => api.cachedJob(id));
  const [failure, setFailure] = useState<unknown>(null);
  const latest = useLatestResponse();
  const activityKey = useRef<string | null>(shown ? liveActivityKey(shown.data) : null);

  const load = useCallback(async () => {
    const outcome = await latest(
      api.refreshJob(id).then(
        (result): Outcome => ({ ok: true, result }),
        (error: unknown): Outcome => ({ ok: false, error }),
      ),
    );
    if (outcome === STALE_RESPONSE) return;
    if (!outcome.ok) {
      setFailure(outcome.error ?? new Error('failed'));
      return;
    }
    setFailure(null);
    setShown(outcome.result);
    // The service answers again: writes kept while it could not be reached go now, in order and
    // with their own idempotency keys, also when the device never lost its network.
    if ((await api.pendingWrites()) > 0) {
      const flushed = await api.flushQueue().catch(() => null);
      if ((flushed?.sent.length ?? 0) === 0) return;
      const after = await latest(api.refreshJob(id).catch(() => null));
      if (after !== STALE_RESPONSE && after !== null) setShown(after);
    }
    const key = liveActivityKey(outcome.result.data);
    if (key !== activityKey.current) {
      activityKey.current = key;
      void updateLiveActivity(api, outcome.result.data);
    }
  }, [api, id, latest]);

  useEffect(() => {
    // eslint-disable-next-line react-hooks/set-state-in-effect -- state is set only once the request answers
    void load();
    const onFocus = () => void load();
    const onOnline = () => {
      setFailure(null);
      void api
        .flushQueue()
        .catch(() => undefined)
        .then(load);
    };
    window.addEventListener('focus', onFocus);
    window.addEventListener('online', onOnline);
    return () => {
      window.removeEventListener('focus', onFocus);
      window.removeEventListener('online', onOnline);
    };
  }, [api, load]);

  const live = shown !== null && isLive(shown.data.status);
  useVisibleInterval(() => void load(), live, LIVE_POLL_MS);

  return { shown, failure, load };
}
