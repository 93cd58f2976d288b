// One desk page's data: loaded when the page opens and whenever `fetch` changes (a new query), and
// again on window focus where the page asks for it. Only the answer to the latest request is
// applied, and nothing is applied after the page closed. A failure becomes the page's error line
// (none for a 401: the frame has gone to the sign-in page).
import { useState } from 'react';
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
  reloadOnFocus?: boolean;
}

/**
 * The error line of a desk page's failed load: null while it has not failed. A failure with no text
 * (a 401: the frame has gone to the sign-in page) leaves the line as it was.
 */
export function useDeskFailure(
  loaded: LoadState<unknown>,
  toText: (error: unknown) => string | null,
): string | null {
  const [kept, setKept] = useState<string | null>(null);
  const line = loaded.status === 'failed' ? (toText(loaded.error) ?? kept) : null;
  if (line !== kept) setKept(line);
  return line;
}

export function useDeskLoad<T>(fetch: () => Promise<T>, options: DeskLoadOptions): DeskLoad<T> {
  const { what, reloadOnFocus = false } = options;
  const loaded = useLoad(() => fetch(), [fetch], { reloadOn: reloadOnFocus ? ['focus'] : [] });
  const error = useDeskFailure(loaded, (failure) => deskLoadError(failure, what));
  const { reload } = loaded;
  return { data: loaded.data, error, reload: () => void reload() };
}
