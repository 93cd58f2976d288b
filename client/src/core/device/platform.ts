import { phoneRuntime } from '../../native/phoneRuntime';
import { shellGlobal } from './shellGlobal';

/**
 * Where the client runs; mac and windows mean inside the desktop shell. The shell on Linux is of the
 * windows class for the service (its header, its updates); only the names shown to people differ.
 */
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

/** What the shell on Linux is called wherever a person reads the platform's name. */
export const LINUX_NAME = 'Linux';
const LINUX_NOTIFICATION_SETTINGS = "your desktop's notification settings";

function navigatorPlatform(): string {
  return typeof navigator === 'undefined' ? '' : (navigator.platform ?? '');
}

/** The windows-class shell is running on a Linux desktop. */
function shellOnLinux(platform: Platform): boolean {
  return platform === 'windows' && navigatorPlatform().toLowerCase().startsWith('linux');
}

/** The platform's name as people read it: "Linux" for the shell on a Linux desktop. */
export function platformName(platform: Platform = currentPlatform()): string {
  return shellOnLinux(platform) ? LINUX_NAME : PLATFORM_NAMES[platform];
}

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
    return navigatorPlatform().toLowerCase().startsWith('mac') ? 'mac' : 'windows';
  }
  return 'browser';
}

export function isPhone(platform: Platform = currentPlatform()): boolean {
  return platform === 'ios' || platform === 'android';
}

/** The device label sent when signing in and signing up. */
export function deviceLabelText(platform: Platform = currentPlatform()): string {
  return `Quorvel on ${platformName(platform)}`;
}

/**
 * Notifications on this desktop need nobody's consent: on Linux they show when the desktop runs a
 * notification service and cannot otherwise, so asking for permission asks no one.
 */
export function notificationsNeedNoConsent(platform: Platform = currentPlatform()): boolean {
  return shellOnLinux(platform);
}

export function notificationSettingsPath(platform: Platform = currentPlatform()): string {
  return shellOnLinux(platform) ? LINUX_NOTIFICATION_SETTINGS : NOTIFICATION_SETTINGS[platform];
}
