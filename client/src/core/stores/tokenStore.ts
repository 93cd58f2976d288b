import { safeLocalStorage, type StorageLike } from './safeStorage';
import { TOKEN_KEY } from './storageKeys';

/** The bearer token; the client is signed in exactly while it holds one. */
export class TokenStore {
  private readonly storage: StorageLike | null;

  constructor(storage: StorageLike | null = safeLocalStorage()) {
    this.storage = storage;
  }

  get(): string | null {
    try {
      return this.storage?.getItem(TOKEN_KEY) ?? null;
    } catch {
      return null;
    }
  }

  set(value: string | null): void {
    try {
      if (value === null) this.storage?.removeItem(TOKEN_KEY);
      else this.storage?.setItem(TOKEN_KEY, value);
    } catch {
      // Storage full or refused: the token is simply not kept.
    }
  }
}
