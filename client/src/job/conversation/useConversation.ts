// The conversation's thread, kept fresh by a plain timer while the page is visible, on focus and
// when the connection returns; and this device's messages that the service does not have yet.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { errorText, type ErrorWords } from '../../core/api/apiError';
import { queuedMessageText } from '../../core/api/offlineWrites';
import { useInterval } from '../../core/api/polling';
import { CHAT_POLL_MS, type LocalMessage } from './chatTypes';
import { type JobChat } from '../../core/api/records/job';
import { keepEqual } from '../../core/api/keepEqual';
import { useLoad } from '../../ui/useLoad';

export const CHAT_OFFLINE_TEXT =
  'No connection. Showing what was here last; new messages will send when you are back.';
export const NO_CONVERSATION_TEXT = 'There is no conversation until a mechanic is chosen.';
export const CHAT_LOAD_FAILED_TEXT = 'The conversation could not be loaded.';

const LOAD_WORDS: ErrorWords = {
  offline: CHAT_OFFLINE_TEXT,
  notFound: NO_CONVERSATION_TEXT,
  failed: CHAT_LOAD_FAILED_TEXT,
};

export interface Conversation {
  chat: JobChat | null;
  loadMessage: string | null;
  local: LocalMessage[];
  load: () => Promise<void>;
  /** Reads the messages of this job that wait in the offline queue. */
  readQueued: () => Promise<void>;
}

export function useConversation(api: ApiClient, jobId: string): Conversation {
  const [waiting, setWaiting] = useState<LocalMessage[]>([]);
  const [refused, setRefused] = useState<LocalMessage[]>([]);
  // How many of this job's messages wait in the queue, and whether they are being replayed now.
  const queuedCount = useRef(0);
  const replaying = useRef(false);

  const readQueued = useCallback(async () => {
    const queued = await api.queuedMessages(jobId);
    queuedCount.current = queued.length;
    const next = queued.map((m): LocalMessage => ({
      id: `pending-${m.writeId}`,
      body: m.text,
      at: new Date(m.queuedAt).toISOString(),
      state: 'waiting',
    }));
    // Read with every poll: the same queue read again changes nothing.
    setWaiting((before) => keepEqual(before, next));
  }, [api, jobId]);

  /**
   * Sends what waits in the queue, in the order it was written and each with its own idempotency
   * key (the queue keeps both), then reads the queue back.
   */
  const replay = useCallback(async () => {
    if (replaying.current) return;
    replaying.current = true;
    try {
      const ours = new Set((await api.queuedMessages(jobId)).map((m) => m.writeId));
      let result = null;
      try {
        result = await api.flushQueue();
      } catch {
        // Whatever was not sent stays in the queue and is read back below.
      }
      // Messages the service refused for good, or that waited too long to be sent, stay on the
      // screen as not sent; those the queue still holds stay waiting.
      const given = [...(result?.rejected.map((r) => r.write) ?? []), ...(result?.dropped ?? [])];
      const lost = given.filter((write) => ours.has(write.id));
      if (lost.length > 0) {
        setRefused((before) => [
          ...before,
          ...lost.map((write): LocalMessage => ({
            id: `refused-${write.id}`,
            body: queuedMessageText(write.body),
            at: new Date(write.queuedAt).toISOString(),
            state: 'refused',
          })),
        ]);
      }
      await readQueued();
    } finally {
      replaying.current = false;
    }
  }, [api, jobId, readQueued]);

  // What waits in the queue shows also when the thread does not load. The service answering again
  // is as good as the connection coming back: a device can keep its network through an outage of
  // the service, so waiting messages go with the next good read, and the thread is read after them.
  const thread = useLoad(
    async (): Promise<JobChat> => {
      await readQueued();
      const chat = await api.jobChat(jobId);
      if (queuedCount.current === 0 || replaying.current) return chat;
      await replay();
      return api.jobChat(jobId);
    },
    [api, jobId, readQueued, replay],
    { reloadOn: ['focus'], steady: true },
  );
  const { reload } = thread;

  // Every few seconds while the page is visible, whether or not the browser believes it is online.
  useInterval(
    () => {
      if (document.visibilityState === 'visible') void reload();
    },
    true,
    CHAT_POLL_MS,
  );

  useEffect(() => {
    const onOnline = () => void replay().then(reload);
    window.addEventListener('online', onOnline);
    return () => window.removeEventListener('online', onOnline);
  }, [replay, reload]);

  // The same list while neither part changes, so that a poll leaves the thread alone.
  const local = useMemo(() => [...refused, ...waiting], [refused, waiting]);

  return {
    chat: thread.data,
    loadMessage: thread.status === 'failed' ? errorText(thread.error, LOAD_WORDS) : null,
    local,
    load: reload,
    readQueued,
  };
}
