// Everything the board loads: the open jobs (the chosen work or all of it), the mechanic's own
// jobs and account, polled while the window shows; on opening and whenever the window comes back
// online or gets the focus the offline queue is sent first, then its count and the lists are read.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { ApiClient, BoardResult } from '../../core/api/apiClient';
import { endedSession, errorText, isOffline } from '../../core/api/apiError';
import { LIST_POLL_MS, useVisibleInterval } from '../../core/api/polling';
import { useLoad } from '../../ui/useLoad';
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

/** How many queued writes a sending of the offline queue dropped as too old (none if it failed). */
async function sendQueue(api: BoardApi): Promise<{ dropped: number }> {
  try {
    const result = await api.flushQueue();
    return { dropped: result?.dropped.length ?? 0 };
  } catch {
    // Whatever the flush did, the count and the lists are read again.
    return { dropped: 0 };
  }
}

/**
 * What the window says of the connection: lost on its `offline` event, back on `online` or the
 * focus. Only a hint for the banner: the board asks the service whatever it says.
 */
function useConnectionHint(): boolean {
  const [online, setOnline] = useState(true);
  useEffect(() => {
    const closed = new AbortController();
    const back = () => setOnline(true);
    window.addEventListener('online', back, { signal: closed.signal });
    window.addEventListener('focus', back, { signal: closed.signal });
    window.addEventListener('offline', () => setOnline(false), { signal: closed.signal });
    return () => closed.abort();
  }, []);
  return online;
}

/**
 * The board's loading in one place. `onNotice` hears of queued messages dropped as too old; a
 * reload the service refused for the session ends it, which the frame hears from the token store.
 */
export function useBoardFeed(api: BoardApi, onNotice: (text: string) => void): BoardFeed {
  const [requestedAll, setRequestedAll] = useState(false);
  // What this device kept from before, shown until the service answers.
  const [kept] = useState(() => ({ board: api.cachedBoard(), mine: api.cachedMine() }));
  const online = useConnectionHint();

  // The queue is sent on opening, and the count and the lists are read once it is done.
  const sent = useLoad(() => sendQueue(api), [api]);
  const afterSending = sent.status !== 'loading';
  const waiting = useLoad(() => api.pendingWrites(), [api], { enabled: afterSending });
  const board = useLoad(() => api.refreshBoard({ all: requestedAll }), [api, requestedAll], {
    enabled: afterSending,
    // The other scope's board stays up until this one's answer comes.
    keepAcrossChanges: true,
    // A poll that brought nothing new draws nothing.
    steady: true,
  });
  const mine = useLoad(() => api.refreshMine(), [api], { enabled: afterSending, steady: true });
  // The gates stay open until the account is known.
  const me = useLoad(() => api.me(), [api]);

  const heard = useRef(onNotice);
  useLayoutEffect(() => {
    heard.current = onNotice;
  });
  useEffect(() => {
    const dropped = sent.data?.dropped ?? 0;
    if (dropped > 0) heard.current(droppedText(dropped));
  }, [sent.data]);

  const { reload: reloadBoard } = board;
  const { reload: reloadMine } = mine;
  const reload = useCallback(() => {
    void reloadMine();
    void reloadBoard();
  }, [reloadMine, reloadBoard]);
  useVisibleInterval(reload, true, LIST_POLL_MS);

  // Whenever the window comes back online or gets the focus: the queue is sent again, then the
  // count and the lists are read again (unless the board closed meanwhile).
  const { reload: resend } = sent;
  const { reload: recount } = waiting;
  useEffect(() => {
    const closed = new AbortController();
    const back = async () => {
      await resend();
      if (closed.signal.aborted) return;
      void recount();
      reload();
    };
    const onBack = () => void back();
    window.addEventListener('online', onBack, { signal: closed.signal });
    window.addEventListener('focus', onBack, { signal: closed.signal });
    return () => closed.abort();
  }, [resend, recount, reload]);

  // A 401 says nothing here: the frame has gone to the sign-in page.
  const failure = board.status === 'failed' && !endedSession(board.error) ? board.error : null;
  return {
    board: board.data ?? kept.board,
    mine: mine.data ?? kept.mine,
    me: me.data,
    online,
    failedOffline: failure !== null && isOffline(failure),
    errorText: failure !== null && !isOffline(failure) ? errorText(failure) : null,
    pending: waiting.data ?? 0,
    requestedAll,
    chooseScope: setRequestedAll,
    reload,
  };
}
