import { phoneRuntime } from '../../native/phoneRuntime';
import { shellGlobal } from './shellGlobal';

/** Where the client runs; mac and windows mean inside the desktop shell. */
export type Platform = 'windows' | 'mac' | 'ios' | 'android' | 'browser';

export const PLATFORM_NAMES: Record<Platform, string> = {
  windows: 'Windows',
  mac: 'macOS',
  ios: 'iPhone',
  android: 'Android',
  browser: 'this device',
};

/** The value of "X-Client-Platform". */
export const PLATFORM_HEADER_VALUE: Record<Platform, string> = {
  windows: 'windows',
  mac: 'mac',
  ios: 'ios',
  android: 'android',
  browser: 'web',
};

const NOTIFICATION_SETTINGS: Record<Platform, string> = {
  ios: 'iPhone Settings → Quorvel',
  android: 'Android Settings → Apps → Quorvel',
  mac: 'macOS System Settings → Notifications',
  windows: 'Windows Settings → Notifications',
  browser: "your browser's site settings",
};

export function inDesktopShell(): boolean {
  return typeof window !== 'undefined' && shellGlobal() !== undefined;
}

export function currentPlatform(): Platform {
  const runtime = phoneRuntime();
  if (runtime.isNativePlatform()) {
    const reported = runtime.getPlatform();
    if (reported === 'ios' || reported === 'android') return reported;
  }
  if (inDesktopShell()) {
    const platformString = typeof navigator === 'undefined' ? '' : (navigator.platform ?? '');
    return platformString.toLowerCase().startsWith('mac') ? 'mac' : 'windows';
  }
  return 'browser';
}

export function isPhone(platform: Platform = currentPlatform()): boolean {
  return platform === 'ios' || platform === 'android';
}

/** The device label sent when signing in and signing up. */
export function deviceLabelText(platform: Platform = currentPlatform()): string {
  return `Quorvel on ${PLATFORM_NAMES[platform]}`;
}

export function notificationSettingsPath(platform: Platform = currentPlatform()): string {
  return NOTIFICATION_SETTINGS[platform];
}
