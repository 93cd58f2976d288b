import type { StorageLike } from '../src/core/stores/safeStorage';

/** An in-memory local storage that can be told to fail. */
export class FakeStorage implements StorageLike {
  readonly items = new Map<string, string>();
  failReads = false;
  failWrites = false;
  /** The characters of keys and values past which a write is refused, as a full engine does; none by default. */
  quota: number | null = null;
  /** Every write asked for, refused or not. */
  writes: string[] = [];

  constructor(initial: Record<string, string> = {}) {
    for (const [key, value] of Object.entries(initial)) this.items.set(key, value);
  }

  get length(): number {
    if (this.failReads) throw new Error('storage refused');
    return this.items.size;
  }

  key(index: number): string | null {
    if (this.failReads) throw new Error('storage refused');
    return [...this.items.keys()][index] ?? null;
  }

  getItem(key: string): string | null {
    if (this.failReads) throw new Error('storage refused');
    return this.items.get(key) ?? null;
  }

  setItem(key: string, value: string): void {
    this.writes.push(key);
    if (this.failWrites) throw new Error('QuotaExceededError');
    if (this.quota !== null && this.used() - this.sizeOf(key) + key.length + value.length > this.quota)
      throw new Error('QuotaExceededError');
    this.items.set(key, String(value));
  }

  private sizeOf(key: string): number {
    const value = this.items.get(key);
    return value === undefined ? 0 : key.length + value.length;
  }

  private used(): number {
    let total = 0;
    for (const key of this.items.keys()) total += this.sizeOf(key);
    return total;
  }

  removeItem(key: string): void {
    if (this.failWrites) throw new Error('storage refused');
    this.items.delete(key);
  }
}
