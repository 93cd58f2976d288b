// Room in a full storage for the cache's newest record: the cache's other records go, the oldest
// first, until the new one fits or none is left. What is kept is what fits, the most recent first.
import { storedText, storeText, type StorageLike } from './safeStorage';

/** When a cache record was stored: its text ends with `"storedAt":<time>}`. */
const STORED_AT = /"storedAt":(\d+)\}$/;

function cacheKeys(storage: StorageLike, prefix: string): string[] {
  const keys: string[] = [];
  try {
    for (let i = 0; i < storage.length; i++) {
      const key = storage.key(i);
      if (key !== null && key.startsWith(prefix)) keys.push(key);
    }
  } catch {
    // Keys that cannot be listed cannot be removed either.
  }
  return keys;
}

/**
 * Stores `text` under `key`, removing the other records under `prefix` (each with its companion,
 * its key and `companion`) from the oldest until it fits. Gives back whether it was stored and the
 * records removed on the way.
 */
export function storeMakingRoom(
  key: string,
  text: string,
  { prefix, companion }: { prefix: string; companion: string },
  storage: StorageLike | null,
): { stored: boolean; removed: string[] } {
  const removed: string[] = [];
  if (storeText(key, text, storage)) return { stored: true, removed };
  if (!storage) return { stored: false, removed };
  const records = cacheKeys(storage, prefix)
    .filter((other) => other !== key && !other.endsWith(companion))
    .map((other) => ({ key: other, at: Number(STORED_AT.exec(storedText(other, storage) ?? '')?.[1] ?? 0) }))
    .sort((a, b) => a.at - b.at);
  for (const record of records) {
    storeText(record.key, null, storage);
    storeText(record.key + companion, null, storage);
    removed.push(record.key);
    if (storeText(key, text, storage)) return { stored: true, removed };
  }
  return { stored: false, removed };
}
