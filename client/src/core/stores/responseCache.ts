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

/** Synchronous cache of the last good answers, so screens can paint before the network answers. */
export class ResponseCache {
  private readonly storage: StorageLike | null;
  private readonly now: () => number;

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
    return { value: record.value as T, storedAt: record.storedAt };
  }

  /** Stores the answer; a full or refused storage only costs the next first paint. */
  write(name: string, value: unknown): void {
    storeText(CACHE_PREFIX + name, JSON.stringify({ value, storedAt: this.now() }), this.storage);
  }

  forget(name: string): void {
    storeText(CACHE_PREFIX + name, null, this.storage);
  }

  /** Removes every cached answer (used when another account signs in on this device). */
  forgetAll(): void {
    removeStoredWithPrefix(CACHE_PREFIX, this.storage);
  }

  freshness(record: CacheRecord | null): Freshness {
    if (!record) return { ageMs: null, stale: false };
    return { ageMs: Math.max(0, this.now() - record.storedAt), stale: true };
  }
}
