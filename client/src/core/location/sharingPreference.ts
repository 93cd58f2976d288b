// Whether the mechanic has chosen to share the position on the way to jobs.

import { SHARE_LOCATION_KEY } from '../stores/storageKeys';

export { SHARE_LOCATION_KEY };

export function isLocationSharingOn(): boolean {
  try {
    return window.localStorage.getItem(SHARE_LOCATION_KEY) === 'on';
  } catch {
    return false;
  }
}

export function setLocationSharing(on: boolean): void {
  try {
    if (on) window.localStorage.setItem(SHARE_LOCATION_KEY, 'on');
    else window.localStorage.removeItem(SHARE_LOCATION_KEY);
  } catch {
    // Storage that cannot be written leaves the preference as it was.
  }
}
