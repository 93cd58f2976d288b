// The overview's data: loads with the query at once, every 10 seconds while the page is visible
// and whenever the window gets the focus or the connection back. Only the answer to the latest
// request is applied: an older answer that arrives late is dropped, so a page turned or a tab
// chosen is never overwritten by the picture from before.
import { useCallback, useEffect, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { LIST_POLL_MS, STALE_RESPONSE, useInterval, useLatestResponse } from '../../core/api/polling';
import { deskActionError, DESK_OFFLINE } from '../deskErrors';
import type { DeskOverviewData, OverviewQuery } from '../../core/api/records/desk';

export const OVERVIEW_NEEDS_TWO_STEP =
  'This account cannot open the dispatch desk. Dispatch needs two-step sign-in turned on, under Account.';
export const OVERVIEW_FAILED = 'The desk did not load. Come back to it to try again.';

export interface OverviewState {
  data: DeskOverviewData | null;
  error: string | null;
  notice: string | null;
  busy: string | null;
  load: () => void;
  /** Runs one action; resolves to true when the service accepted it. */
  runDeskAction: (busyKey: string, call: () => Promise<unknown>, success: string) => Promise<boolean>;
}

export function useOverview(api: ApiClient, query: OverviewQuery, onSignedOut: () => void): OverviewState {
  const [data, setData] = useState<DeskOverviewData | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const latest = useLatestResponse();

  const load = useCallback(() => {
    latest(api.overview(query)).then(
      (answer) => {
        if (answer === STALE_RESPONSE) return;
        setData(answer);
        setError(null);
      },
      (failure: unknown) => {
        if (failure instanceof ApiError) {
          if (failure.status === 401) return onSignedOut();
          if (failure.code === 'offline') return setError(DESK_OFFLINE);
          if (failure.code === 'not_found') return setError(OVERVIEW_NEEDS_TWO_STEP);
        }
        setError(OVERVIEW_FAILED);
      },
    );
  }, [api, query, latest, onSignedOut]);

  useInterval(
    () => {
      if (document.visibilityState === 'visible') load();
    },
    true,
    LIST_POLL_MS,
  );

  useEffect(() => {
    load();
    window.addEventListener('focus', load);
    window.addEventListener('online', load);
    return () => {
      window.removeEventListener('focus', load);
      window.removeEventListener('online', load);
    };
  }, [load]);

  const runDeskAction = useCallback(
    async (busyKey: string, call: () => Promise<unknown>, success: string) => {
      setBusy(busyKey);
      setNotice(null);
      try {
        await call();
        setNotice(success);
        load();
        return true;
      } catch (failure) {
        setNotice(deskActionError(failure));
        return false;
      } finally {
        setBusy(null);
      }
    },
    [load],
  );

  return { data, error, notice, busy, load, runDeskAction };
}
