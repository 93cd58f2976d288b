import { safeLocalStorage, storedText, storeText, type StorageLike } from './safeStorage';
import { TOKEN_KEY } from './storageKeys';

/** The bearer token; the client is signed in exactly while it holds one. */
export class TokenStore {
  private readonly storage: StorageLike | null;

  constructor(storage: StorageLike | null = safeLocalStorage()) {
    this.storage = storage;
  }

  get(): string | null {
    return storedText(TOKEN_KEY, this.storage);
  }

  /** Stores the token, or removes it for null; when storage refuses, the token is not kept. */
  set(value: string | null): void {
    storeText(TOKEN_KEY, value, this.storage);
  }
}
