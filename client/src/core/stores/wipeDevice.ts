import { removeStoredWithPrefix, type StorageLike } from './safeStorage';
import { STORAGE_PREFIX } from './storageKeys';

/** Removes every key of the client's own from the storage; other keys are left alone. */
export function wipeDevice(storage: StorageLike | null): void {
  removeStoredWithPrefix(STORAGE_PREFIX, storage);
}
