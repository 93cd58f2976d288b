// The one way a screen loads what it shows from the service.
//
// The hook asks when the screen opens and again whenever its dependencies change (a new job, a new
// query); `reload()` asks again for the same thing (polling, a retry button, after an action).
// Only the answer to the latest request is applied: an answer or failure that arrives after a
// newer request was made, after the dependencies changed or after the screen closed is dropped.
//
// While a reload is on its way the last good answer stays shown, and a failed reload keeps it too
// (with the failure beside it), so a polled screen never blanks; new dependencies drop it at once,
// since it answers another question. Each request gets a signal that aborts once its answer would
// be dropped, for work that can stop early (a timer, a long upload).
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type DependencyList,
} from 'react';
import { keepEqual } from '../core/api/keepEqual';

/**
 * idle: nothing is asked (not enabled); loading: no answer yet for these dependencies;
 * loaded: the latest answer came; failed: the latest request failed, with `error` what it failed
 * with and `data` an earlier good answer if there was one.
 */
export type LoadState<T> =
  | { status: 'idle' | 'loading'; data: null; error: null }
  | { status: 'loaded'; data: T; error: null }
  | { status: 'failed'; data: T | null; error: unknown };

export type LoadStatus = LoadState<unknown>['status'];

export type Load<T> = LoadState<T> & {
  /** Asks again; resolves once the answer is applied or dropped. Never rejects. */
  reload: () => Promise<void>;
  /** Replaces the answer with a newer one the screen already has (an action's answer). */
  set: (data: T) => void;
  /**
   * A request is on its way whose answer will be applied: the first load, a reload, or a load for
   * new dependencies while the old answer stays shown (a button that says "Looking…").
   */
  pending: boolean;
};

export interface LoadOptions {
  /** While false nothing is asked and the status is idle (a panel loaded only once opened). */
  enabled?: boolean;
  /**
   * Keep showing the answer for the old dependencies until the new ones are answered (a page of a
   * list turned, a tab chosen: the picture from before stays up rather than blanking).
   */
  keepAcrossChanges?: boolean;
  /** Also ask again when the window gets the focus back or the connection returns. */
  reloadOn?: readonly ('focus' | 'online')[];
  /**
   * For an answer read again and again (a poll): its parts that equal the shown answer's keep the
   * shown objects (`keepEqual`), an answer equal to the shown one changes no state at all, and a
   * reload of what is shown does not raise `pending`. A poll that brought nothing new draws nothing.
   */
  steady?: boolean;
}

type Settled<T> = { subject: object } & (
  { status: 'loaded'; data: T; error: null } | { status: 'failed'; data: T | null; error: unknown }
);

function call<T>(fetch: (signal: AbortSignal) => Promise<T>, signal: AbortSignal): Promise<T> {
  try {
    return fetch(signal);
  } catch (error) {
    return Promise.reject(error);
  }
}

/** The state once `data` answered `subject`; with `steady`, as much of the state before as is equal. */
function settle<T>(before: Settled<T> | null, subject: object, data: T, steady: boolean): Settled<T> {
  if (!steady || before === null || before.data === null)
    return { subject, status: 'loaded', data, error: null };
  const kept = keepEqual(before.data, data);
  if (kept === before.data && before.status === 'loaded' && before.subject === subject) return before;
  return { subject, status: 'loaded', data: kept, error: null };
}

/**
 * Loads with `fetch` when the screen opens (or once enabled) and whenever `deps`
 * change, as an effect with those dependencies would.
 */
export function useLoad<T>(
  fetch: (signal: AbortSignal) => Promise<T>,
  deps: DependencyList,
  options: LoadOptions = {},
): Load<T> {
  // A new object for each new set of dependencies: the answers are kept with the subject they
  // answer, so one from before a change is never shown after it.
  const enabled = options.enabled ?? true;
  const keep = options.keepAcrossChanges ?? false;
  const keepRef = useRef({ keep, steady: options.steady ?? false });
  useLayoutEffect(() => {
    keepRef.current = { keep, steady: options.steady ?? false };
  });
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the caller's dependencies, checked at the call
  const subject = useMemo(() => ({}), [...deps, enabled]);
  const [settled, setSettled] = useState<Settled<T> | null>(null);
  const [asking, setAsking] = useState(false);
  const shown = useRef(settled);
  useLayoutEffect(() => {
    shown.current = settled;
  });
  const current = useRef({ subject, fetch: enabled ? fetch : null });
  const ticket = useRef(0);
  const open = useRef(false);
  const running = useRef<AbortController | null>(null);
  /** Drops whatever is on its way: its answer will not be applied. */
  const supersede = useCallback(() => {
    ticket.current += 1;
    running.current?.abort();
    running.current = null;
  }, []);
  useLayoutEffect(() => {
    current.current = { subject, fetch: enabled ? fetch : null };
  });

  const ask = useCallback(async (): Promise<void> => {
    const { subject: asked, fetch: fetchNow } = current.current;
    supersede();
    const mine = ticket.current;
    if (fetchNow === null) return;
    const controller = new AbortController();
    running.current = controller;
    const { steady } = keepRef.current;
    if (!steady) setAsking(true);
    const latest = () => open.current && mine === ticket.current;
    try {
      const data = await call(fetchNow, controller.signal);
      if (latest()) {
        // Compared with what is drawn, so that an equal answer does not even queue an update.
        const next = settle(shown.current, asked, data, steady);
        if (next !== shown.current) setSettled(next);
      }
    } catch (error) {
      if (!latest()) return;
      setSettled((before) => ({
        subject: asked,
        status: 'failed',
        data: before !== null && (before.subject === asked || keepRef.current.keep) ? before.data : null,
        error,
      }));
    } finally {
      if (running.current === controller) running.current = null;
      if (latest() && !steady) setAsking(false);
    }
  }, [supersede]);

  useEffect(() => {
    open.current = true;
    void ask();
    return () => {
      open.current = false;
      supersede();
    };
  }, [subject, ask, supersede]);

  const reloadOn = options.reloadOn?.join(' ') ?? '';
  useEffect(() => {
    if (reloadOn === '') return undefined;
    const events = reloadOn.split(' ');
    const onEvent = () => void ask();
    for (const name of events) window.addEventListener(name, onEvent);
    return () => {
      for (const name of events) window.removeEventListener(name, onEvent);
    };
  }, [reloadOn, ask]);

  const set = useCallback(
    (data: T) => {
      // An answer still on its way was asked for before this one and is dropped.
      supersede();
      setAsking(false);
      setSettled({ subject: current.current.subject, status: 'loaded', data, error: null });
    },
    [supersede],
  );

  if (!enabled) return { status: 'idle', data: null, error: null, reload: ask, set, pending: false };
  // Before the effect has asked, the answer shown (if any) is already known to be for another subject.
  const pending = asking || settled === null || settled.subject !== subject;
  if (settled === null || (settled.subject !== subject && !keep)) {
    return { status: 'loading', data: null, error: null, reload: ask, set, pending };
  }
  const { subject: _answered, ...state } = settled;
  return { ...state, reload: ask, set, pending };
}
