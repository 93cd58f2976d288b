// Addresses that come from the service are opened outside the client only when they are https
// (or pages of the plain-http stand-in in a build for it, `serviceAddress`), so that a malformed
// or hostile answer cannot hand the system a file, script or custom address.
import { serviceAddress } from '../../core/device/safeAddresses';
import { openExternal } from '../../core/device/openExternal';

export function isHttpsAddress(url: string | null | undefined): url is string {
  if (typeof url !== 'string') return false;
  try {
    return new URL(url).protocol === 'https:';
  } catch {
    return false;
  }
}

/** Opens the service's address in the system's browser; false (nothing opened) when it may not be. */
export async function openServiceAddress(url: string | null | undefined): Promise<boolean> {
  const address = typeof url === 'string' ? serviceAddress(url) : null;
  if (address === null) return false;
  await openExternal(address);
  return true;
}

/** Opens the dialler for a phone number given by the service. */
export function callPhone(phone: string): Promise<void> {
  return openExternal(`tel:${phone.replace(/[^\d+]/g, '')}`);
}
