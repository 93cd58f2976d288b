// Whether the mechanic has chosen to share the position on the way to jobs.
import { storedText, storeText } from '../stores/safeStorage';
import { SHARE_LOCATION_KEY } from '../stores/storageKeys';

export { SHARE_LOCATION_KEY };

/** False also when storage cannot be read. */
export function isLocationSharingOn(): boolean {
  return storedText(SHARE_LOCATION_KEY) === 'on';
}

/** Storage that cannot be written leaves the preference as it was. */
export function setLocationSharing(on: boolean): void {
  storeText(SHARE_LOCATION_KEY, on ? 'on' : null);
}
