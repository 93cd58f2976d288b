import { safeLocalStorage, storedText, storeText, type StorageLike } from './safeStorage';
import { TOKEN_KEY } from './storageKeys';

/**
 * How a session ended: `signedOut` through a sign-out door (or anything that is not the service's
 * refusal), `refused` when the service answered a request with 401 (the token expired or was
 * revoked, the service restarted).
 */
export type SessionEnd = 'signedOut' | 'refused';

/**
 * The bearer token; the client is signed in exactly while it holds one. Whoever must know when the
 * session ends (the app frame) subscribes: it is told each time a held token is cleared, whatever
 * cleared it (a sign-out door, an account deletion, a 401).
 */
export class TokenStore {
  private readonly storage: StorageLike | null;
  private readonly clearedListeners = new Set<(end: SessionEnd) => void>();

  constructor(storage: StorageLike | null = safeLocalStorage()) {
    this.storage = storage;
  }

  get(): string | null {
    return storedText(TOKEN_KEY, this.storage);
  }

  /**
   * Stores the token, or removes it for null (`end` says why); when storage refuses, the token is
   * not kept.
   */
  set(value: string | null, end: SessionEnd = 'signedOut'): void {
    const held = this.get() !== null;
    storeText(TOKEN_KEY, value, this.storage);
    if (value === null && held) {
      for (const listener of [...this.clearedListeners]) listener(end);
    }
  }

  /** Calls `onCleared` with how it ended whenever a held token is cleared; gives the function that stops it. */
  subscribe(onCleared: (end: SessionEnd) => void): () => void {
    this.clearedListeners.add(onCleared);
    return () => {
      this.clearedListeners.delete(onCleared);
    };
  }
}
