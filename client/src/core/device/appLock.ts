import { phoneRuntime, type BiometryType } from '../../native/phoneRuntime';
import { isPhone } from './platform';
import { storedText, storeText } from '../stores/safeStorage';
import { APP_LOCK_KEY } from '../stores/storageKeys';

export const BIOMETRIC_MAX_ATTEMPTS = 3;

const BIOMETRY_NAMES: Record<Exclude<BiometryType, 'none'>, string> = {
  faceId: 'Face ID',
  touchId: 'Touch ID',
  fingerprint: 'fingerprint',
  faceAuthentication: 'face unlock',
  irisAuthentication: 'biometrics',
};

/** The phone app lock; it exists only on the phones. */
export function isAppLockOn(): boolean {
  return isPhone() && storedText(APP_LOCK_KEY) === 'on';
}

/** A refused storage leaves the lock as it was. */
export function setAppLock(on: boolean): void {
  storeText(APP_LOCK_KEY, on ? 'on' : null);
}

/** The name of the phone's biometry ("Face ID" …), or null when there is none. */
export async function biometryKindName(): Promise<string | null> {
  if (!isPhone()) return null;
  try {
    const plugin = await phoneRuntime().loadPlugin('Biometrics');
    const result = await plugin.checkBiometry({ allowDeviceCredential: true });
    if (!result.isAvailable) return null;
    return result.biometryType === 'none'
      ? 'biometrics'
      : (BIOMETRY_NAMES[result.biometryType] ?? 'biometrics');
  } catch {
    return null;
  }
}

export async function verifyWithBiometrics(): Promise<boolean> {
  try {
    const plugin = await phoneRuntime().loadPlugin('Biometrics');
    await plugin.authenticate({
      title: 'Unlock Quorvel',
      reason: 'Unlock Quorvel',
      subtitle: 'Your jobs and contacts are behind this',
      allowDeviceCredential: true,
      maxAttempts: BIOMETRIC_MAX_ATTEMPTS,
    });
    return true;
  } catch {
    return false;
  }
}
