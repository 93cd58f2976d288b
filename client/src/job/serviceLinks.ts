// Addresses that come from the service are opened outside the client only when they are https,
// so that a malformed or hostile answer cannot hand the system a file, script or custom address.
import { openExternal } from '../core/device/openExternal';

export function isHttpsAddress(url: string | null | undefined): url is string {
  if (typeof url !== 'string') return false;
  try {
    return new URL(url).protocol === 'https:';
  } catch {
    return false;
  }
}

/** Opens the service's address in the system's browser; false (nothing opened) unless it is https. */
export async function openServiceAddress(url: string | null | undefined): Promise<boolean> {
  if (!isHttpsAddress(url)) return false;
  await openExternal(url);
  return true;
}

/** Opens the dialler for a phone number given by the service. */
export function callPhone(phone: string): Promise<void> {
  return openExternal(`tel:${phone.replace(/[^\d+]/g, '')}`);
}
