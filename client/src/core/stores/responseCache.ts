import {
  removeStoredWithPrefix,
  safeLocalStorage,
  storedText,
  storeText,
  type StorageLike,
} from './safeStorage';
import { CACHE_PREFIX } from './storageKeys';
import { storeMakingRoom } from './cacheRoom';

export interface CacheRecord<T = unknown> {
  value: T;
  storedAt: number;
}

export interface Freshness {
  ageMs: number | null;
  stale: boolean;
}

export interface CachedResult<T> extends Freshness {
  data: T;
}

/** Beside a record, the time an answer equal to its value came again. */
const SEEN_AGAIN_SUFFIX = '#at';

/**
 * Synchronous cache of the last good answers, so screens can paint before the network answers.
 * A write is kept in memory at once and put in storage in a task of its own just after (a long
 * list's serialising and storing would otherwise lengthen the task that read it); `flush` stores
 * what waits at once, as the page does when it is hidden. An answer equal to the one this cache
 * last stored is not stored again (a long list polled unchanged would otherwise be serialised into
 * storage on every poll): only its time is. The very value stored last (an answer read again from
 * the same text) is not even serialised: answers are never changed in place.
 *
 * A record the storage refuses makes room by removing the cache's older records, the oldest first;
 * one that does not fit even then is not tried again while the page lives (it would be serialised
 * and refused on every poll), and the device keeps what it already had of it.
 */
export class ResponseCache {
  private readonly storage: StorageLike | null;
  private readonly now: () => number;
  /** The value of each record this cache stored, and its text, by key. */
  private readonly stored = new Map<string, { value: unknown; text: string }>();
  /** Writes not yet in storage, by key, with their time. */
  private readonly waiting = new Map<string, CacheRecord>();
  private flushTimer: ReturnType<typeof setTimeout> | null = null;
  /** Records the storage refused even with the rest of the cache gone. */
  private readonly refused = new Set<string>();

  constructor(storage: StorageLike | null = safeLocalStorage(), now: () => number = Date.now) {
    this.storage = storage;
    this.now = now;
  }

  read<T = unknown>(name: string): CacheRecord<T> | null {
    const waiting = this.waiting.get(CACHE_PREFIX + name);
    if (waiting) return waiting as CacheRecord<T>;
    const text = storedText(CACHE_PREFIX + name, this.storage);
    if (text === null) return null;
    let parsed: unknown;
    try {
      parsed = JSON.parse(text);
    } catch {
      this.forget(name);
      return null;
    }
    if (typeof parsed !== 'object' || parsed === null) return null;
    const record = parsed as { value?: unknown; storedAt?: unknown };
    if (typeof record.storedAt !== 'number' || !Number.isFinite(record.storedAt)) return null;
    const seenAgain = Number(storedText(CACHE_PREFIX + name + SEEN_AGAIN_SUFFIX, this.storage));
    const storedAt = Number.isFinite(seenAgain) ? Math.max(record.storedAt, seenAgain) : record.storedAt;
    return { value: record.value as T, storedAt };
  }

  /** Keeps the answer, and stores it just after; a full or refused storage only costs the next first paint. */
  write(name: string, value: unknown): void {
    this.waiting.set(CACHE_PREFIX + name, { value, storedAt: this.now() });
    this.flushTimer ??= setTimeout(() => this.flush(), 0);
  }

  /** Puts every write still waiting in storage now. */
  flush(): void {
    this.stopTimer();
    const waiting = [...this.waiting];
    this.waiting.clear();
    for (const [key, record] of waiting) this.store(key, record);
  }

  forget(name: string): void {
    const key = CACHE_PREFIX + name;
    this.waiting.delete(key);
    this.stored.delete(key);
    storeText(key, null, this.storage);
    storeText(key + SEEN_AGAIN_SUFFIX, null, this.storage);
  }

  /** Removes every cached answer (used when another account signs in on this device). */
  forgetAll(): void {
    this.stopTimer();
    this.waiting.clear();
    this.stored.clear();
    this.refused.clear();
    removeStoredWithPrefix(CACHE_PREFIX, this.storage);
  }

  freshness(record: CacheRecord | null): Freshness {
    if (!record) return { ageMs: null, stale: false };
    return { ageMs: Math.max(0, this.now() - record.storedAt), stale: true };
  }

  private stopTimer(): void {
    if (this.flushTimer !== null) clearTimeout(this.flushTimer);
    this.flushTimer = null;
  }

  private store(key: string, { value, storedAt }: CacheRecord): void {
    if (this.refused.has(key)) return;
    const last = this.stored.get(key);
    const valueText = last !== undefined && last.value === value ? last.text : JSON.stringify(value);
    if (valueText !== undefined && last?.text === valueText) {
      storeText(key + SEEN_AGAIN_SUFFIX, String(storedAt), this.storage);
      return;
    }
    this.stored.delete(key);
    storeText(key + SEEN_AGAIN_SUFFIX, null, this.storage);
    const text =
      valueText === undefined
        ? JSON.stringify({ storedAt })
        : `{"value":${valueText},"storedAt":${storedAt}}`;
    const { stored, removed } = storeMakingRoom(
      key,
      text,
      { prefix: CACHE_PREFIX, companion: SEEN_AGAIN_SUFFIX },
      this.storage,
    );
    for (const gone of removed) this.stored.delete(gone);
    if (!stored) this.refused.add(key);
    else if (valueText !== undefined) this.stored.set(key, { value, text: valueText });
  }
}
