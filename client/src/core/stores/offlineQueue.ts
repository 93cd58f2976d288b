import { safeLocalStorage, storedText, storeText, type StorageLike } from './safeStorage';
import { QUEUE_KEY } from './storageKeys';

/** The writes that may wait for the connection; every other write succeeds or fails in front of the user. */
export const WRITE_KINDS = ['message', 'eta', 'availability'] as const;
export type WriteKind = (typeof WRITE_KINDS)[number];

export const QUEUE_LIMIT = 100;
export const QUEUE_MAX_AGE_MS = 86_400_000;

export interface QueuedWrite {
  id: string;
  kind: WriteKind;
  method: string;
  path: string;
  body: unknown;
  queuedAt: number;
  attempts: number;
}

/** What a caller hands to `enqueue`; the queue adds the time and the attempt count. */
export interface NewWrite {
  id: string;
  kind: string;
  method: string;
  path: string;
  body: unknown;
}

export interface FlushResult {
  sent: QueuedWrite[];
  retained: QueuedWrite[];
  dropped: QueuedWrite[];
  rejected: { write: QueuedWrite; status: number }[];
}

export type SendResult = { ok: true } | { ok: false; status: number; retryable: boolean };
export type QueueSender = (write: QueuedWrite) => Promise<SendResult>;

export interface QueueStore {
  read(): Promise<QueuedWrite[]>;
  write(list: QueuedWrite[]): Promise<void>;
}

export function isQueueableKind(kind: string): kind is WriteKind {
  return (WRITE_KINDS as readonly string[]).includes(kind);
}

/** A random UUID where the page has one, else a time-and-random id. */
export function newWriteId(): string {
  const c = globalThis.crypto as Crypto | undefined;
  if (c && typeof c.randomUUID === 'function') return c.randomUUID();
  return `w-${Date.now()}-${Math.floor(Math.random() * 1_000_000_000)}`;
}

/** The queue as one JSON array under `quorvel.queue.v1`; anything unreadable reads as empty. */
export function localQueueStore(storage: StorageLike | null = safeLocalStorage()): QueueStore {
  return {
    async read() {
      const text = storedText(QUEUE_KEY, storage);
      if (!text) return [];
      try {
        const parsed: unknown = JSON.parse(text);
        return Array.isArray(parsed) ? (parsed as QueuedWrite[]) : [];
      } catch {
        return [];
      }
    },
    async write(list) {
      // Storage full or refused: the queue stays as it was. An empty queue is no key at all, so a
      // queue emptied after the device's wipe leaves nothing behind.
      storeText(QUEUE_KEY, list.length > 0 ? JSON.stringify(list) : null, storage);
    },
  };
}

/**
 * Writes kept while offline, replayed in the order they were written. Every change of the stored
 * list runs through one chain, so a write queued while a flush awaits the service is kept behind
 * the flush's remainder.
 */
export class OfflineQueue {
  private readonly store: QueueStore;
  private readonly now: () => number;
  private chain: Promise<unknown> = Promise.resolve();
  private running: Promise<FlushResult> | null = null;
  private generation = 0;

  constructor(store: QueueStore, now: () => number = Date.now) {
    this.store = store;
    this.now = now;
  }

  private locked<T>(step: () => Promise<T>): Promise<T> {
    const next = this.chain.then(step, step);
    this.chain = next.catch(() => undefined);
    return next;
  }

  async enqueue(write: NewWrite): Promise<QueuedWrite[]> {
    if (!isQueueableKind(write.kind)) {
      throw new Error(
        `"${write.kind}" must not be queued offline: it has to succeed or fail in front of the user.`,
      );
    }
    const kind = write.kind;
    return this.locked(async () => {
      const entry: QueuedWrite = {
        id: write.id,
        kind,
        method: write.method,
        path: write.path,
        body: write.body,
        queuedAt: this.now(),
        attempts: 0,
      };
      const list = [...(await this.store.read()), entry].slice(-QUEUE_LIMIT);
      await this.store.write(list);
      return list;
    });
  }

  pending(): Promise<QueuedWrite[]> {
    return this.store.read();
  }

  /** Removes every queued write (used when another account signs in on this device). */
  clear(): Promise<void> {
    return this.locked(() => {
      this.generation++;
      return this.store.write([]);
    });
  }

  /** Replays the queue; a call while a flush runs shares that flush. */
  flush(send: QueueSender): Promise<FlushResult> {
    if (!this.running) {
      this.running = this.flushOnce(send).finally(() => {
        this.running = null;
      });
    }
    return this.running;
  }

  private async flushOnce(send: QueueSender): Promise<FlushResult> {
    const { list, generation } = await this.locked(async () => ({
      list: await this.store.read(),
      generation: this.generation,
    }));
    const result: FlushResult = { sent: [], retained: [], dropped: [], rejected: [] };
    let stopped = false;
    for (const write of list) {
      if (stopped) {
        result.retained.push(write);
        continue;
      }
      if (this.now() - write.queuedAt > QUEUE_MAX_AGE_MS) {
        result.dropped.push(write);
        continue;
      }
      let outcome: SendResult;
      try {
        outcome = await send(write);
      } catch {
        outcome = { ok: false, status: 0, retryable: true };
      }
      if (outcome.ok) {
        result.sent.push(write);
      } else if (outcome.status === 401) {
        // Signed out underneath us: keep this write and the rest for the next sign-in.
        stopped = true;
        result.retained.push(write);
      } else if (outcome.retryable) {
        stopped = true;
        result.retained.push({ ...write, attempts: write.attempts + 1 });
      } else {
        result.rejected.push({ write, status: outcome.status });
      }
    }
    await this.locked(async () => {
      // Writes queued while this flush ran come after the ones it kept.
      const seen = new Set(list.map((w) => w.id));
      const newer = (await this.store.read()).filter((w) => !seen.has(w.id));
      // A queue cleared meanwhile (another account signed in) keeps nothing of this flush.
      const kept = generation === this.generation ? result.retained : [];
      await this.store.write([...kept, ...newer].slice(-QUEUE_LIMIT));
    });
    return result;
  }
}
