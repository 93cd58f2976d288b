import type { StorageLike } from './safeStorage';
import { STORAGE_PREFIX } from './storageKeys';

/** Removes every key of the client's own from the storage; other keys are left alone. */
export function wipeDevice(storage: StorageLike | null): void {
  removeKeysWith(storage, STORAGE_PREFIX);
}

/** Removes the keys that begin with the prefix: collects them first, then removes them. */
export function removeKeysWith(storage: StorageLike | null, prefix: string): void {
  if (!storage) return;
  try {
    const keys: string[] = [];
    for (let i = 0; i < storage.length; i++) {
      const key = storage.key(i);
      if (key !== null && key.startsWith(prefix)) keys.push(key);
    }
    for (const key of keys) storage.removeItem(key);
  } catch {
    // A storage failure ends the wipe quietly.
  }
}
