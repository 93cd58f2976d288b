// One desk page's data: loaded when the page opens and whenever `fetch` changes (a new query), and
// again on window focus where the page asks for it. Only the answer to the latest request is
// applied, and nothing is applied after the page closed. A failure becomes the page's error line
// (none for a 401: the frame has gone to the sign-in page).
import { useCallback, useEffect, useRef, useState } from 'react';
import { STALE_RESPONSE, useLatestResponse } from '../core/api/polling';
import { deskLoadError } from './deskErrors';

export interface DeskLoad<T> {
  data: T | null;
  error: string | null;
  reload: () => void;
}

export interface DeskLoadOptions {
  /** The page names itself in its error line: "The audit trail", "Configuration". */
  what: string;
  reloadOnFocus?: boolean;
}

export function useDeskLoad<T>(fetch: () => Promise<T>, options: DeskLoadOptions): DeskLoad<T> {
  const { what, reloadOnFocus = false } = options;
  // The answer is kept with the fetch it answers: a new query drops the shown answer at once.
  const [answer, setAnswer] = useState<{ of: () => Promise<T>; data: T } | null>(null);
  const [error, setError] = useState<string | null>(null);
  const latest = useLatestResponse();
  const open = useRef(true);

  const reload = useCallback(() => {
    latest(fetch()).then(
      (answer) => {
        if (answer === STALE_RESPONSE || !open.current) return;
        setAnswer({ of: fetch, data: answer });
        setError(null);
      },
      (failure: unknown) => {
        if (!open.current) return;
        const text = deskLoadError(failure, what);
        if (text !== null) setError(text);
      },
    );
  }, [fetch, latest, what]);

  useEffect(() => {
    open.current = true;
    reload();
    return () => {
      open.current = false;
    };
  }, [reload]);

  useEffect(() => {
    if (!reloadOnFocus) return undefined;
    window.addEventListener('focus', reload);
    return () => window.removeEventListener('focus', reload);
  }, [reload, reloadOnFocus]);

  return { data: answer?.of === fetch ? answer.data : null, error, reload };
}
