// Everything the board loads: the open jobs (the chosen work or all of it), the mechanic's own
// jobs and account, polled while the window shows; on opening and whenever the window comes back
// online or gets the focus the offline queue is sent first and its count read again.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient, BoardResult } from '../../core/api/apiClient';
import { screenStateOf } from '../../core/api/apiError';
import { LIST_POLL_MS, useVisibleInterval } from '../../core/api/polling';
import { counted } from '../boardRows';
import { type Me } from '../../core/api/records/account';

export type BoardApi = Pick<
  ApiClient,
  | 'cachedBoard'
  | 'refreshBoard'
  | 'cachedMine'
  | 'refreshMine'
  | 'me'
  | 'acceptJob'
  | 'pendingWrites'
  | 'flushQueue'
>;

const droppedText = (n: number): string =>
  `${counted(n, 'message')} waited too long to send and ${n === 1 ? 'was' : 'were'} discarded.`;

function initiallyOnline(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}

export interface BoardFeed {
  board: BoardResult | null;
  mine: ReturnType<BoardApi['cachedMine']>;
  me: Me | null;
  /** False once the window went offline, true again when it comes back. */
  online: boolean;
  /** The last reload failed for want of a connection. */
  failedOffline: boolean;
  /** The last reload's failure, when it was not the connection's. */
  errorText: string | null;
  /** Writes still waiting in the offline queue. */
  pending: number;
  /** Whether "Show all jobs" was asked for rather than the chosen work. */
  requestedAll: boolean;
  chooseScope: (all: boolean) => void;
  reload: () => void;
}

/**
 * The board's loading in one place. `onNotice` hears of queued messages dropped as too old; a
 * reload the service refused for the session ends it, which the frame hears from the token store.
 */
export function useBoardFeed(api: BoardApi, onNotice: (text: string) => void): BoardFeed {
  const [board, setBoard] = useState<BoardResult | null>(() => api.cachedBoard());
  const [requestedAll, setRequestedAll] = useState(false);
  const scopeRef = useRef(false);
  const [mine, setMine] = useState(() => api.cachedMine());
  const [me, setMe] = useState<Me | null>(null);
  const [online, setOnline] = useState(initiallyOnline);
  const [failedOffline, setFailedOffline] = useState(false);
  const [errorText, setErrorText] = useState<string | null>(null);
  const [pending, setPending] = useState(0);

  const heard = useRef({ onNotice });
  useEffect(() => {
    heard.current = { onNotice };
  });

  const reload = useCallback(() => {
    api.refreshMine().then(setMine, () => {
      // The own jobs stay as they were.
    });
    const scope = scopeRef.current;
    api.refreshBoard({ all: scope }).then(
      (result) => {
        if (scopeRef.current !== scope) return;
        setBoard(result);
        setFailedOffline(false);
        setErrorText(null);
      },
      (error: unknown) => {
        const state = screenStateOf(error);
        setFailedOffline(state.kind === 'offline');
        setErrorText(state.kind === 'error' ? state.message : null);
      },
    );
  }, [api]);

  useVisibleInterval(reload, true, LIST_POLL_MS);

  // The back routine: on opening, and whenever the window comes back online or gets the focus.
  useEffect(() => {
    let live = true;
    const back = async () => {
      setOnline(true);
      try {
        const result = await api.flushQueue();
        const dropped = result?.dropped.length ?? 0;
        if (live && dropped > 0) heard.current.onNotice(droppedText(dropped));
      } catch {
        // Whatever the flush did, the count and the board are read again.
      }
      try {
        const count = await api.pendingWrites();
        if (live) setPending(count);
      } catch {
        // The count stays.
      }
      if (live) reload();
    };
    const onBack = () => void back();
    const onOffline = () => setOnline(false);
    onBack();
    window.addEventListener('online', onBack);
    window.addEventListener('focus', onBack);
    window.addEventListener('offline', onOffline);
    return () => {
      live = false;
      window.removeEventListener('online', onBack);
      window.removeEventListener('focus', onBack);
      window.removeEventListener('offline', onOffline);
    };
  }, [api, reload]);

  useEffect(() => {
    let live = true;
    api.me().then(
      (account) => {
        if (live) setMe(account);
      },
      () => {
        // The gates stay open until the account is known.
      },
    );
    return () => {
      live = false;
    };
  }, [api]);

  const chooseScope = (all: boolean) => {
    scopeRef.current = all;
    setRequestedAll(all);
    reload();
  };

  return { board, mine, me, online, failedOffline, errorText, pending, requestedAll, chooseScope, reload };
}
