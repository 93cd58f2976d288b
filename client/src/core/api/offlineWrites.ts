// The writes that may wait for the connection: a chat message sent without one (or without an
// answer in time) waits in the offline queue, shows in the cached job at once, and is replayed later
// with the idempotency key it was first sent with.
import { buildRequest } from './buildRequest';
import { ApiError, noAnswerCame } from './apiError';
import { ROUTES } from './apiRoutes';
import type { ChatMessage, Job } from './records/job';
import type { SessionMark } from './sessionMark';
import type { RequestArgs } from './transport';
import { newWriteId, type FlushResult, type OfflineQueue, type SendResult } from '../stores/offlineQueue';
import type { ResponseCache } from '../stores/responseCache';

/** A chat message waiting in the offline queue. */
export interface QueuedMessage {
  writeId: string;
  text: string;
  queuedAt: number;
}

export interface OfflineWriteParts {
  queue: OfflineQueue | null;
  cache: ResponseCache;
  /** One exchange, resolving to the answer's data (the transport's `request`). */
  request: (...args: RequestArgs) => Promise<unknown>;
  /** Marks the session held now: a message is queued only while the one it was sent under lasts. */
  mark: () => SessionMark;
}

/** The text of a chat message as the queue holds its request's body; '' for any other body. */
export function queuedMessageText(body: unknown): string {
  return typeof body === 'object' && body !== null && 'body' in body && typeof body.body === 'string'
    ? body.body
    : '';
}

export class OfflineWrites {
  constructor(private readonly parts: OfflineWriteParts) {}

  /**
   * Sends a chat message; when no answer comes, it waits in the queue and resolves to delivered
   * false with the id of the queued write.
   */
  async sendMessage(jobId: string, text: string): Promise<{ delivered: boolean; writeId?: string }> {
    const { queue, request, mark } = this.parts;
    const id = newWriteId();
    const { method, path, body } = buildRequest(ROUTES.sendMessage, [jobId, text]);
    const current = mark();
    try {
      await request(method, path, body, id);
      return { delivered: true };
    } catch (error) {
      if (!noAnswerCame(error) || !queue || !current()) throw error;
      await queue.enqueue({ id, kind: 'message', method, path, body });
      return { delivered: false, writeId: id };
    }
  }

  /** The messages about one job that still wait in the offline queue, oldest first. */
  async queuedMessages(jobId: string): Promise<QueuedMessage[]> {
    const { queue } = this.parts;
    if (!queue) return [];
    const { path } = buildRequest(ROUTES.sendMessage, [jobId, '']);
    return (await queue.pending())
      .filter((write) => write.kind === 'message' && write.path === path)
      .map((write) => ({ writeId: write.id, text: queuedMessageText(write.body), queuedAt: write.queuedAt }));
  }

  /** Shows a message being sent in the cached job at once; no request. */
  appendPendingMessage(jobId: string, text: string, senderName: string): void {
    const { cache } = this.parts;
    const record = cache.read<Job>(`job.${jobId}`);
    if (!record || typeof record.value !== 'object' || record.value === null) return;
    const job = record.value;
    const messages = Array.isArray(job.messages) ? job.messages : [];
    const pending: ChatMessage = {
      id: `pending-${newWriteId()}`,
      senderRole: 'YOU',
      senderName,
      body: text,
      at: new Date().toISOString(),
      pending: true,
    };
    cache.write(`job.${jobId}`, { ...job, messages: [...messages, pending] });
  }

  async pendingWrites(): Promise<number> {
    return this.parts.queue ? (await this.parts.queue.pending()).length : 0;
  }

  /** Replays the queued writes, each with its own id as the idempotency key. */
  async flush(): Promise<FlushResult | null> {
    const { queue, request } = this.parts;
    if (!queue) return null;
    return queue.flush(async (write): Promise<SendResult> => {
      try {
        await request(write.method, write.path, write.body, write.id);
        return { ok: true };
      } catch (error) {
        if (error instanceof ApiError) return { ok: false, status: error.status, retryable: error.retryable };
        return { ok: false, status: 0, retryable: true };
      }
    });
  }
}
