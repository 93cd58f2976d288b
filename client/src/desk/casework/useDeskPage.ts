// The data of a desk page that loads when it opens and again on every window focus (it does not
// poll), with its actions (useDeskAction): one at a time, each clearing the notice, then showing
// its own and reloading the page.
import { useCallback } from 'react';
import { useLoad } from '../../ui/useLoad';
import { deskLoadError } from '../deskErrors';
import { useDeskAction, type DeskAction } from '../useDeskAction';
import { useDeskFailure } from '../useDeskLoad';

export interface DeskPageState<T> extends DeskAction {
  data: T | null;
  error: string | null;
}

export function useDeskPage<T>(fetch: () => Promise<T>, what: string): DeskPageState<T> {
  const loaded = useLoad(() => fetch(), [fetch], { reloadOn: ['focus'] });
  const error = useDeskFailure(loaded, (failure) => deskLoadError(failure, what));
  const { reload } = loaded;
  const load = useCallback(() => void reload(), [reload]);
  return { data: loaded.data, error, ...useDeskAction(load) };
}
