// One desk page's data: loaded when the page opens and whenever `fetch` changes (a new query), and
// again on window focus where the page asks for it. Only the answer to the latest request is
// applied, and nothing is applied after the page closed. A failure becomes the page's error line,
// or signs out on a 401.
import { useEffect, useRef } from 'react';
import { useLoad, type LoadState } from '../ui/useLoad';
import { deskLoadError } from './deskErrors';

export interface DeskLoad<T> {
  data: T | null;
  error: string | null;
  reload: () => void;
}

export interface DeskLoadOptions {
  /** The page names itself in its error line: "The audit trail", "Configuration". */
  what: string;
  onSignedOut: () => void;
  reloadOnFocus?: boolean;
}

/**
 * The error line of a desk page's failed load (null while it has not failed), signing out once
 * when the failure is a 401; `toText` gives null for a failure that signs out.
 */
export function useDeskFailure(
  loaded: LoadState<unknown>,
  toText: (error: unknown) => string | null,
  onSignedOut: () => void,
): string | null {
  const signOut = useRef(onSignedOut);
  useEffect(() => {
    signOut.current = onSignedOut;
  });
  const text = loaded.status === 'failed' ? toText(loaded.error) : null;
  const signsOut = loaded.status === 'failed' && text === null;
  const failure = loaded.error;
  useEffect(() => {
    if (signsOut) signOut.current();
  }, [signsOut, failure]);
  return text;
}

export function useDeskLoad<T>(fetch: () => Promise<T>, options: DeskLoadOptions): DeskLoad<T> {
  const { what, onSignedOut, reloadOnFocus = false } = options;
  const loaded = useLoad(() => fetch(), [fetch], { reloadOn: reloadOnFocus ? ['focus'] : [] });
  const error = useDeskFailure(loaded, (failure) => deskLoadError(failure, what), onSignedOut);
  const { reload } = loaded;
  return { data: loaded.data, error, reload: () => void reload() };
}
