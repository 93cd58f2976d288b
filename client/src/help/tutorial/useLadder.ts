// The ladder of levels, loaded once by the screen that shows it; a failure counts as no ladder.
import { useEffect, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { LadderLevel } from '../../core/api/records/workSettings';
import { parseLadder } from '../../ui/levels/ladderText';

/** The ladder (null until it has loaded, empty after a failure); nothing is loaded unless wanted. */
export function useLadder(api: ApiClient, wanted: boolean): LadderLevel[] | null {
  const [ladder, setLadder] = useState<LadderLevel[] | null>(null);
  useEffect(() => {
    if (!wanted) return;
    let current = true;
    api.ladder().then(
      (answer) => current && setLadder(parseLadder(answer)),
      () => current && setLadder([]),
    );
    return () => {
      current = false;
    };
  }, [api, wanted]);
  return ladder;
}
