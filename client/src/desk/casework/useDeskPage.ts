// The data of a desk page that loads when it opens and again on every window focus (it does not
// poll), with its actions: one at a time, each clearing the notice, then showing its own and
// reloading the page.
import { useCallback, useEffect, useState } from 'react';
import { STALE_RESPONSE, useLatestResponse } from '../../core/api/polling';
import { useAction } from '../../ui/useAction';
import { DESK_ACTION_WORDS, deskLoadError } from '../deskErrors';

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
  const [data, setData] = useState<T | null>(null);
  const [error, setError] = useState<string | null>(null);
  const { run: act, running, error: failed, done } = useAction<string, DeskNotice>(DESK_ACTION_WORDS);
  const notice: DeskNotice | null = failed ? { text: failed, tone: 'bad' } : done;
  const latest = useLatestResponse();

  const load = useCallback(() => {
    latest(fetch()).then(
      (answer) => {
        if (answer === STALE_RESPONSE) return;
        setData(answer);
        setError(null);
      },
      (failure: unknown) => {
        const text = deskLoadError(failure, what);
        if (text !== null) setError(text);
      },
    );
  }, [fetch, what, latest]);

  useEffect(() => {
    load();
    window.addEventListener('focus', load);
    return () => window.removeEventListener('focus', load);
  }, [load]);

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

  return { data, error, notice, busy: running || null, run };
}
