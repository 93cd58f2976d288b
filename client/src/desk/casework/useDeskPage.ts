// The data of a desk page that loads when it opens and again on every window focus (it does not
// poll), with its actions: one at a time, each clearing the notice, then showing its own and
// reloading the page.
import { useCallback, useState } from 'react';
import { useLoad } from '../../ui/useLoad';
import { deskActionError, deskLoadError } from '../deskErrors';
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

export function useDeskPage<T>(
  fetch: () => Promise<T>,
  what: string,
  onSignedOut: () => void,
): DeskPageState<T> {
  const loaded = useLoad(() => fetch(), [fetch], { reloadOn: ['focus'] });
  const error = useDeskFailure(loaded, (failure) => deskLoadError(failure, what), onSignedOut);
  const { reload: load } = loaded;
  const [notice, setNotice] = useState<DeskNotice | null>(null);
  const [busy, setBusy] = useState<string | null>(null);

  const run = useCallback(
    async <A>(busyKey: string, call: () => Promise<A>, toNotice: (answer: A) => DeskNotice | string) => {
      setBusy(busyKey);
      setNotice(null);
      try {
        const answer = await call();
        const next = toNotice(answer);
        setNotice(typeof next === 'string' ? { text: next, tone: 'good' } : next);
        void load();
        return true;
      } catch (failure) {
        setNotice({ text: deskActionError(failure), tone: 'bad' });
        return false;
      } finally {
        setBusy(null);
      }
    },
    [load],
  );

  return { data: loaded.data, error, notice, busy, run };
}
