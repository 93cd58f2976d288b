// The conversation's thread, kept fresh by a plain timer while the page is visible, on focus and
// when the connection returns; and this device's messages that the service does not have yet.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { useInterval } from '../../core/api/polling';
import { CHAT_POLL_MS, type LocalMessage } from './chatTypes';
import { type JobChat } from '../../core/api/records/job';

export const CHAT_OFFLINE_TEXT =
  'No connection. Showing what was here last; new messages will send when you are back.';
export const NO_CONVERSATION_TEXT = 'There is no conversation until a mechanic is chosen.';
export const CHAT_LOAD_FAILED_TEXT = 'The conversation could not be loaded.';

function loadErrorText(error: unknown): string {
  if (error instanceof ApiError) {
    if (error.code === 'offline') return CHAT_OFFLINE_TEXT;
    if (error.code === 'not_found') return NO_CONVERSATION_TEXT;
  }
  return CHAT_LOAD_FAILED_TEXT;
}

export interface Conversation {
  chat: JobChat | null;
  loadMessage: string | null;
  local: LocalMessage[];
  load: () => Promise<void>;
  /** Reads the messages of this job that wait in the offline queue. */
  readQueued: () => Promise<void>;
}

export function useConversation(api: ApiClient, jobId: string): Conversation {
  const [chat, setChat] = useState<JobChat | null>(null);
  const [loadMessage, setLoadMessage] = useState<string | null>(null);
  const [waiting, setWaiting] = useState<LocalMessage[]>([]);
  const [refused, setRefused] = useState<LocalMessage[]>([]);
  const mounted = useRef(true);
  // How many of this job's messages wait in the queue, and whether they are being replayed now.
  const queuedCount = useRef(0);
  const replaying = useRef(false);

  /** Reads the thread; true when the service answered. */
  const fetchChat = useCallback(async (): Promise<boolean> => {
    try {
      const answer = await api.jobChat(jobId);
      if (!mounted.current) return false;
      setChat(answer);
      setLoadMessage(null);
      return true;
    } catch (error) {
      if (mounted.current) setLoadMessage(loadErrorText(error));
      return false;
    }
  }, [api, jobId]);

  const readQueued = useCallback(async () => {
    const queued = await api.queuedMessages(jobId);
    if (!mounted.current) return;
    queuedCount.current = queued.length;
    setWaiting(
      queued.map((m) => ({
        id: `pending-${m.writeId}`,
        body: m.text,
        at: new Date(m.queuedAt).toISOString(),
        state: 'waiting',
      })),
    );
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
      if (!mounted.current) return;
      // Messages the service refused for good, or that waited too long to be sent, stay on the
      // screen as not sent; those the queue still holds stay waiting.
      const given = [...(result?.rejected.map((r) => r.write) ?? []), ...(result?.dropped ?? [])];
      const lost = given.filter((write) => ours.has(write.id));
      if (lost.length > 0) {
        setRefused((before) => [
          ...before,
          ...lost.map((write): LocalMessage => ({
            id: `refused-${write.id}`,
            body: String((write.body as { body?: unknown } | null)?.body ?? ''),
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

  // The service answering again is as good as the connection coming back: a device can keep its
  // network through an outage of the service, so waiting messages go with the next good poll.
  const load = useCallback(async () => {
    if (!(await fetchChat())) return;
    if (queuedCount.current > 0 && !replaying.current) {
      await replay();
      await fetchChat();
    }
  }, [fetchChat, replay]);

  // Every few seconds while the page is visible, on focus, and when the connection returns.
  useInterval(
    () => {
      if (document.visibilityState === 'visible') void load();
    },
    true,
    CHAT_POLL_MS,
  );

  useEffect(() => {
    mounted.current = true;
    void readQueued().then(load);
    const onFocus = () => void load();
    const onOnline = () => void replay().then(fetchChat);
    window.addEventListener('focus', onFocus);
    window.addEventListener('online', onOnline);
    return () => {
      mounted.current = false;
      window.removeEventListener('focus', onFocus);
      window.removeEventListener('online', onOnline);
    };
  }, [load, readQueued, replay, fetchChat]);

  return { chat, loadMessage, local: [...refused, ...waiting], load, readQueued };
}
