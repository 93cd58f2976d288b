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
 * cleared it (a sign-out door, an account deletion, a 401), even when the storage lost the token
 * behind its back while the session was ending (storage cleared, another window's sign-out).
 */
export class TokenStore {
  private readonly storage: StorageLike | null;
  private readonly clearedListeners = new Set<(end: SessionEnd) => void>();
  /** Whether a token was read or stored since the last clear: the session this page knows of. */
  private known = false;

  constructor(storage: StorageLike | null = safeLocalStorage()) {
    this.storage = storage;
  }

  get(): string | null {
    const token = storedText(TOKEN_KEY, this.storage);
    if (token !== null) this.known = true;
    return token;
  }

  /**
   * Stores the token, or removes it for null (`end` says why); when storage refuses, the token is
   * not kept.
   */
  set(value: string | null, end: SessionEnd = 'signedOut'): void {
    const held = this.get() !== null || this.known;
    storeText(TOKEN_KEY, value, this.storage);
    this.known = value !== null && this.get() !== null;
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
