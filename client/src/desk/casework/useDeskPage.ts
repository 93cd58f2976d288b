// The data of a desk page that loads when it opens and again on every window focus (it does not
// poll), with its actions: one at a time, each clearing the notice, then showing its own and
// reloading the page.
import { useCallback } from 'react';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { DESK_ACTION_WORDS, deskLoadError } from '../deskErrors';
import { useDeskFailure } from '../useDeskLoad';

/** A notice under the page's head: good, bad, or a warning (done, but not all of it). */
export interface DeskNotice {
  text: string;
  tone: 'good' | 'bad' | 'warn';
}

export const NOTICE_CLASS: Readonly<Record<DeskNotice['tone'], string>> = {
  good: 'notice',
  bad: 'notice bad',
  warn: 'notice warn',
};

export interface DeskPageState<T> {
  data: T | null;
  error: string | null;
  notice: DeskNotice | null;
  busy: string | null;
  /** Runs one action; the notice is worked out from its answer. */
  run: <A>(
    busyKey: string,
    call: () => Promise<A>,
    notice: (answer: A) => DeskNotice | string,
  ) => Promise<boolean>;
}

export function useDeskPage<T>(fetch: () => Promise<T>, what: string): DeskPageState<T> {
  const loaded = useLoad(() => fetch(), [fetch], { reloadOn: ['focus'] });
  const error = useDeskFailure(loaded, (failure) => deskLoadError(failure, what));
  const { reload } = loaded;
  const load = useCallback(() => void reload(), [reload]);
  const { run: act, running, error: failed, done } = useAction<string, DeskNotice>(DESK_ACTION_WORDS);
  const notice: DeskNotice | null = failed ? { text: failed, tone: 'bad' } : done;

  const run = useCallback(
    async <A>(busyKey: string, call: () => Promise<A>, toNotice: (answer: A) => DeskNotice | string) => {
      const outcome = await act(call, {
        name: busyKey,
        onSuccess: (answer) => {
          const next = toNotice(answer);
          load();
          return typeof next === 'string' ? { text: next, tone: 'good' } : next;
        },
      });
      return outcome === 'done';
    },
    [act, load],
  );

  return { data: loaded.data, error, notice, busy: running || null, run };
}
