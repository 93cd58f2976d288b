import {
  removeStoredWithPrefix,
  safeLocalStorage,
  storedText,
  storeText,
  type StorageLike,
} from './safeStorage';
import { CACHE_PREFIX } from './storageKeys';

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
 * An answer equal to the one this cache last stored is not stored again (a long list polled
 * unchanged would otherwise be serialised into storage on every poll): only its time is.
 */
export class ResponseCache {
  private readonly storage: StorageLike | null;
  private readonly now: () => number;
  /** The value text of each record this cache stored, by key. */
  private readonly stored = new Map<string, string>();

  constructor(storage: StorageLike | null = safeLocalStorage(), now: () => number = Date.now) {
    this.storage = storage;
    this.now = now;
  }

  read<T = unknown>(name: string): CacheRecord<T> | null {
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

  /** Stores the answer; a full or refused storage only costs the next first paint. */
  write(name: string, value: unknown): void {
    const key = CACHE_PREFIX + name;
    const now = this.now();
    const valueText = JSON.stringify(value);
    if (valueText !== undefined && this.stored.get(key) === valueText) {
      storeText(key + SEEN_AGAIN_SUFFIX, String(now), this.storage);
      return;
    }
    this.stored.delete(key);
    storeText(key + SEEN_AGAIN_SUFFIX, null, this.storage);
    const text =
      valueText === undefined
        ? JSON.stringify({ storedAt: now })
        : `{"value":${valueText},"storedAt":${now}}`;
    if (storeText(key, text, this.storage) && valueText !== undefined) this.stored.set(key, valueText);
  }

  forget(name: string): void {
    const key = CACHE_PREFIX + name;
    this.stored.delete(key);
    storeText(key, null, this.storage);
    storeText(key + SEEN_AGAIN_SUFFIX, null, this.storage);
  }

  /** Removes every cached answer (used when another account signs in on this device). */
  forgetAll(): void {
    this.stored.clear();
    removeStoredWithPrefix(CACHE_PREFIX, this.storage);
  }

  freshness(record: CacheRecord | null): Freshness {
    if (!record) return { ageMs: null, stale: false };
    return { ageMs: Math.max(0, this.now() - record.storedAt), stale: true };
  }
}
