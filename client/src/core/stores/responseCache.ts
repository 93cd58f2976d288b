import { safeLocalStorage, type StorageLike } from './safeStorage';
import { CACHE_PREFIX } from './storageKeys';
import { removeKeysWith } from './wipeDevice';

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
    let text: string | null;
    try {
      text = this.storage?.getItem(CACHE_PREFIX + name) ?? null;
    } catch {
      return null;
    }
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

  write(name: string, value: unknown): void {
    try {
      this.storage?.setItem(CACHE_PREFIX + name, JSON.stringify({ value, storedAt: this.now() }));
    } catch {
      // A full or refused storage only costs the next first paint.
    }
  }

  forget(name: string): void {
    try {
      this.storage?.removeItem(CACHE_PREFIX + name);
    } catch {
      // ignored
    }
  }

  /** Removes every cached answer (used when another account signs in on this device). */
  forgetAll(): void {
    removeKeysWith(this.storage, CACHE_PREFIX);
  }

  freshness(record: CacheRecord | null): Freshness {
    if (!record) return { ageMs: null, stale: false };
    return { ageMs: Math.max(0, this.now() - record.storedAt), stale: true };
  }
}
