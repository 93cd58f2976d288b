// The one way to the page's local storage. Storage that is missing, full or refused never stops
// the client: a read gives null, a write or a removal that fails leaves things as they were.
// Every store takes its storage as an argument (tests hand in fakes) and defaults to the page's.

/** The few members of the page's local storage that the client uses. */
export type StorageLike = Pick<Storage, 'getItem' | 'setItem' | 'removeItem' | 'key' | 'length'>;

/** The page's local storage, or null when there is none or reaching it throws. */
export function safeLocalStorage(): StorageLike | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}

/** The text stored under the key; null when there is none or storage cannot be read. */
export function storedText(
  key: string,
  storage: Pick<StorageLike, 'getItem'> | null = safeLocalStorage(),
): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** Stores the text under the key, or removes the key for null; failures are ignored. */
export function storeText(
  key: string,
  value: string | null,
  storage: Pick<StorageLike, 'setItem' | 'removeItem'> | null = safeLocalStorage(),
): boolean {
  try {
    if (value === null) storage?.removeItem(key);
    else storage?.setItem(key, value);
    return storage !== null;
  } catch {
    // Full or refused: the value is simply not kept (or not removed).
    return false;
  }
}

/**
 * Removes every key that begins with the prefix: collects them first, then removes them. Any
 * storage failure ends the sweep quietly.
 */
export function removeStoredWithPrefix(
  prefix: string,
  storage: StorageLike | null = safeLocalStorage(),
): void {
  if (!storage) return;
  try {
    const keys: string[] = [];
    for (let i = 0; i < storage.length; i++) {
      const key = storage.key(i);
      if (key !== null && key.startsWith(prefix)) keys.push(key);
    }
    for (const key of keys) storage.removeItem(key);
  } catch {
    // The sweep ends here.
  }
}
