// The ladder of levels, loaded once by the screen that shows it; a failure counts as no ladder.
import type { ApiClient } from '../../core/api/apiClient';
import type { LadderLevel } from '../../core/api/records/workSettings';
import { parseLadder } from '../../ui/levels/ladderText';
import { useLoad } from '../../ui/useLoad';

/** The ladder (null until it has loaded, empty after a failure); nothing is loaded unless wanted. */
export function useLadder(api: ApiClient, wanted: boolean): LadderLevel[] | null {
  const loaded = useLoad(async () => parseLadder(await api.ladder()), [api], { enabled: wanted });
  return loaded.status === 'failed' ? [] : loaded.data;
}
