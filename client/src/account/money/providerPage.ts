// The payment provider's pages open outside the client, and only at an address the service may
// hand out (`serviceAddress`).
import { openExternal } from '../../core/device/openExternal';
import { serviceAddress } from '../../core/device/safeAddresses';

/** Opens the address the service gave; refuses (rejects) any other. */
export async function openProviderPage(url: unknown): Promise<void> {
  const address = typeof url === 'string' ? serviceAddress(url) : null;
  if (!address) throw new Error('The service gave an address that is not https.');
  await openExternal(address);
}

/** Runs `fn` on every focus event of the window while the caller is mounted. */
export function onWindowFocus(fn: () => void): () => void {
  window.addEventListener('focus', fn);
  return () => window.removeEventListener('focus', fn);
}

/** "1 job" or "3 jobs". */
export const countText = (n: number, word: string): string => `${n} ${word}${n === 1 ? '' : 's'}`;
