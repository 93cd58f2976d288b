import { describe, expect, it, vi } from 'vitest';
import { deferred } from '../../../test/deferred';
import { FakeStorage } from '../../../test/fakeStorage';
import {
  OfflineQueue,
  localQueueStore,
  newWriteId,
  type QueuedWrite,
  type QueueStore,
  type SendResult,
} from './offlineQueue';

const DAY = 86_400_000;

function message(id: string) {
  return { id, kind: 'message', method: 'POST', path: `/jobs/j1/messages`, body: { body: id } };
}

function queueAt(now: { t: number }, storage = new FakeStorage()) {
  return { queue: new OfflineQueue(localQueueStore(storage), () => now.t), storage };
}

function memoryStore(initial: QueuedWrite[]) {
  let list = initial;
  const store: QueueStore = {
    read: async () => [...list],
    write: async (next) => {
      list = next;
    },
  };
  return { store, list: () => list };
}

function sendBy(outcomes: Record<string, SendResult>) {
  return vi.fn(async (write: QueuedWrite) => outcomes[write.id] ?? { ok: true as const });
}

describe('OfflineQueue.enqueue', () => {
  it('appends with the time and no attempts, and stores the list under quorvel.queue.v1', async () => {
    const now = { t: 500 };
    const { queue, storage } = queueAt(now);
    await queue.enqueue(message('a'));
    const list = await queue.enqueue(message('b'));
    expect(list.map((w) => [w.id, w.queuedAt, w.attempts])).toEqual([
      ['a', 500, 0],
      ['b', 500, 0],
    ]);
    expect(JSON.parse(storage.getItem('quorvel.queue.v1')!)).toEqual(list);
  });

  it('keeps the newest 100: the 101st pushes the oldest out', async () => {
    const { queue } = queueAt({ t: 0 });
    for (let i = 0; i < 101; i++) await queue.enqueue(message(`w${i}`));
    const pending = await queue.pending();
    expect(pending).toHaveLength(100);
    expect(pending[0].id).toBe('w1');
    expect(pending[99].id).toBe('w100');
  });

  it.each(['accept', 'payment', ''])('refuses the kind %j and leaves the queue unchanged', async (kind) => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    await expect(queue.enqueue({ ...message('b'), kind })).rejects.toThrow(
      `"${kind}" must not be queued offline: it has to succeed or fail in front of the user.`,
    );
    expect((await queue.pending()).map((w) => w.id)).toEqual(['a']);
  });

  it.each(['eta', 'availability'])('takes the kind %s', async (kind) => {
    const { queue } = queueAt({ t: 0 });
    await expect(queue.enqueue({ ...message('a'), kind })).resolves.toHaveLength(1);
  });
});

describe('localQueueStore', () => {
  it.each([
    ['missing', undefined],
    ['empty', ''],
    ['not JSON', '[{'],
    ['not an array', '{"id":"a"}'],
  ])('reads a %s queue as empty', async (_name, text) => {
    const storage = new FakeStorage(text === undefined ? {} : { 'quorvel.queue.v1': text });
    expect(await localQueueStore(storage).read()).toEqual([]);
  });

  it('reads empty and ignores writes when storage fails', async () => {
    const storage = new FakeStorage({ 'quorvel.queue.v1': '[]' });
    storage.failReads = true;
    storage.failWrites = true;
    const store = localQueueStore(storage);
    expect(await store.read()).toEqual([]);
    await expect(store.write([])).resolves.toBeUndefined();
  });
});

describe('OfflineQueue.flush', () => {
  it('sends a write exactly a day old and drops one a millisecond older', async () => {
    const now = { t: 0 };
    const { queue } = queueAt(now);
    await queue.enqueue(message('old'));
    now.t = 1;
    await queue.enqueue(message('day'));
    now.t = DAY + 1;
    const send = sendBy({});
    const result = await queue.flush(send);
    expect(result.dropped.map((w) => w.id)).toEqual(['old']);
    expect(result.sent.map((w) => w.id)).toEqual(['day']);
    expect(send).toHaveBeenCalledTimes(1);
    expect(await queue.pending()).toEqual([]);
  });

  it('stops at a retryable failure and keeps the rest unchanged, old or not', async () => {
    const stored = memoryStore([
      { ...message('first'), kind: 'message', queuedAt: 0, attempts: 0 },
      { ...message('second'), kind: 'message', queuedAt: 0, attempts: 0 },
      { ...message('third'), kind: 'message', queuedAt: -DAY, attempts: 0 },
    ]);
    const queue = new OfflineQueue(stored.store, () => 10);
    const result = await queue.flush(sendBy({ second: { ok: false, status: 503, retryable: true } }));
    expect(result.sent.map((w) => w.id)).toEqual(['first']);
    expect(result.retained.map((w) => [w.id, w.attempts])).toEqual([
      ['second', 1],
      ['third', 0],
    ]);
    expect(result.dropped).toEqual([]);
    expect(stored.list().map((w) => w.id)).toEqual(['second', 'third']);
  });

  it('reports a write refused for good and goes on with the next', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('bad'));
    await queue.enqueue(message('good'));
    const result = await queue.flush(sendBy({ bad: { ok: false, status: 422, retryable: false } }));
    expect(result.rejected.map((r) => [r.write.id, r.status])).toEqual([['bad', 422]]);
    expect(result.sent.map((w) => w.id)).toEqual(['good']);
    expect(await queue.pending()).toEqual([]);
  });

  it('keeps the write and the rest when the service answers 401, without counting an attempt', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    await queue.enqueue(message('b'));
    const send = sendBy({ a: { ok: false, status: 401, retryable: false } });
    const result = await queue.flush(send);
    expect(result.rejected).toEqual([]);
    expect(result.retained.map((w) => [w.id, w.attempts])).toEqual([
      ['a', 0],
      ['b', 0],
    ]);
    expect(send).toHaveBeenCalledTimes(1);
    expect((await queue.pending()).map((w) => w.id)).toEqual(['a', 'b']);
  });

  it('counts a sender that throws as a retryable failure', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    const result = await queue.flush(async () => {
      throw new Error('boom');
    });
    expect(result.retained.map((w) => w.attempts)).toEqual([1]);
  });

  it('gives a second caller the running flush, from one pass over the queue', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    const gate = deferred();
    const send = vi.fn(async () => {
      await gate.promise;
      return { ok: true as const };
    });
    const first = queue.flush(send);
    const second = queue.flush(send);
    gate.resolve();
    const [a, b] = await Promise.all([first, second]);
    expect(a).toBe(b);
    expect(send).toHaveBeenCalledTimes(1);
    // Once it has ended, the next call starts afresh.
    await queue.enqueue(message('c'));
    expect((await queue.flush(send)).sent.map((w) => w.id)).toEqual(['c']);
  });

  it('keeps a write queued during a flush, behind the writes the flush kept', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    await queue.enqueue(message('b'));
    const gate = deferred();
    const flushing = queue.flush(async (write) => {
      if (write.id === 'a') {
        await gate.promise;
        return { ok: false, status: 0, retryable: true };
      }
      return { ok: true };
    });
    const queued = queue.enqueue(message('during'));
    gate.resolve();
    await Promise.all([flushing, queued]);
    expect((await queue.pending()).map((w) => w.id)).toEqual(['a', 'b', 'during']);
  });

  it('keeps nothing of a flush when the queue is cleared while it runs', async () => {
    const { queue } = queueAt({ t: 0 });
    await queue.enqueue(message('a'));
    const gate = deferred();
    const flushing = queue.flush(async () => {
      await gate.promise;
      return { ok: false, status: 503, retryable: true };
    });
    const cleared = queue.clear();
    gate.resolve();
    await Promise.all([flushing, cleared]);
    expect(await queue.pending()).toEqual([]);
  });

  it('serialises against a slow store: nothing is lost between read and write', async () => {
    let stored: QueuedWrite[] = [];
    const slow: QueueStore = {
      read: async () => {
        await new Promise((r) => setTimeout(r, 1));
        return [...stored];
      },
      write: async (list) => {
        await new Promise((r) => setTimeout(r, 1));
        stored = list;
      },
    };
    const queue = new OfflineQueue(slow, () => 0);
    await Promise.all([
      queue.enqueue(message('a')),
      queue.enqueue(message('b')),
      queue.enqueue(message('c')),
    ]);
    expect(stored.map((w) => w.id)).toEqual(['a', 'b', 'c']);
  });
});

describe('newWriteId', () => {
  it('is a UUID where the page has one, else a time-and-random id', () => {
    expect(newWriteId()).toMatch(/^[0-9a-f-]{36}$/);
    const spy = vi.spyOn(globalThis, 'crypto', 'get').mockReturnValue(undefined as unknown as Crypto);
    try {
      expect(newWriteId()).toMatch(/^w-\d+-\d{1,9}$/);
    } finally {
      spy.mockRestore();
    }
  });
});
