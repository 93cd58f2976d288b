// The overview's data: loads with the query at once, every 10 seconds while the page is visible
// and whenever the window gets the focus or the connection back. Only the answer to the latest
// request is applied: an older answer that arrives late is dropped, so a page turned or a tab
// chosen is never overwritten by the picture from before.
import { useCallback } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { LIST_POLL_MS, useInterval } from '../../core/api/polling';
import { useLoad } from '../../ui/useLoad';
import { deskLoadError } from '../deskErrors';
import { useDeskAction, type DeskNotice } from '../useDeskAction';
import { useDeskFailure } from '../useDeskLoad';
import type { DeskOverviewData, OverviewQuery } from '../../core/api/records/desk';

export const OVERVIEW_NEEDS_TWO_STEP =
  'This account cannot open the dispatch desk. Dispatch needs two-step sign-in turned on, under Account.';

/** The overview's error line, or null for a 401 (the frame then shows the sign-in page). */
const overviewError = (failure: unknown) => deskLoadError(failure, 'The desk', OVERVIEW_NEEDS_TWO_STEP);

export interface OverviewState {
  data: DeskOverviewData | null;
  error: string | null;
  notice: DeskNotice | null;
  busy: string | null;
  load: () => void;
  /** Runs one action; resolves to true when the service accepted it. */
  runDeskAction: (busyKey: string, call: () => Promise<unknown>, success: string) => Promise<boolean>;
}

export function useOverview(api: ApiClient, query: OverviewQuery): OverviewState {
  const loaded = useLoad(() => api.overview(query), [api, query], {
    reloadOn: ['focus', 'online'],
    keepAcrossChanges: true,
  });
  const error = useDeskFailure(loaded, overviewError);
  const { reload } = loaded;
  const load = useCallback(() => void reload(), [reload]);

  useInterval(
    () => {
      if (document.visibilityState === 'visible') load();
    },
    true,
    LIST_POLL_MS,
  );

  const { busy, notice, run } = useDeskAction(load);
  const runDeskAction = useCallback(
    (busyKey: string, call: () => Promise<unknown>, success: string) => run(busyKey, call, () => success),
    [run],
  );

  return { data: loaded.data, error, notice, busy, load, runDeskAction };
}
