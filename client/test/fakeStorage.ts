import type { StorageLike } from '../src/core/stores/safeStorage';

/** An in-memory local storage that can be told to fail. */
export class FakeStorage implements StorageLike {
  readonly items = new Map<string, string>();
  failReads = false;
  failWrites = false;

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
    if (this.failWrites) throw new Error('QuotaExceededError');
    this.items.set(key, String(value));
  }

  removeItem(key: string): void {
    if (this.failWrites) throw new Error('storage refused');
    this.items.delete(key);
  }
}
