import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakePhone } from '../../../test/fakePhone';
import { installFakeShell } from '../../../test/fakeShellCommands';
import {
  installShellGlobal,
  refusedByOpenerGrant,
  setNavigatorPlatform,
} from '../../../test/fakeShellGlobal';
import { isAppLockOn, setAppLock, biometryKindName, verifyWithBiometrics } from './appLock';
import { directionsChoicesHere } from './directions';
import { csvFileName, exportFile, plainFileName } from './exportFile';
import { openExternal } from './openExternal';
import { pageLocation } from './pageLocation';
import {
  currentPlatform,
  deviceLabelText,
  inDesktopShell,
  isPhone,
  notificationSettingsPath,
  PLATFORM_HEADER_VALUE,
  platformName,
  type Platform,
} from './platform';

const undo: (() => void)[] = [];
afterEach(() => {
  while (undo.length) undo.pop()!();
  vi.restoreAllMocks();
});

interface Setting {
  phone?: { platform: string; native?: boolean };
  shell?: boolean;
  navigatorPlatform?: string;
}

function arrange(setting: Setting) {
  if (setting.phone) undo.push(installFakePhone(setting.phone).restore);
  if (setting.shell) undo.push(installShellGlobal().remove);
  undo.push(setNavigatorPlatform(setting.navigatorPlatform ?? 'Linux x86_64'));
}

describe('platform detection', () => {
  it.each<[string, Setting, Platform, string, string]>([
    ['the shell on a Mac', { shell: true, navigatorPlatform: 'MacIntel' }, 'mac', 'Quorvel on macOS', 'mac'],
    [
      'the shell, lower-case mac',
      { shell: true, navigatorPlatform: 'macintosh' },
      'mac',
      'Quorvel on macOS',
      'mac',
    ],
    [
      'the shell on Windows',
      { shell: true, navigatorPlatform: 'Win32' },
      'windows',
      'Quorvel on Windows',
      'windows',
    ],
    [
      'the shell on Linux: windows-class for the service, named as itself',
      { shell: true, navigatorPlatform: 'Linux x86_64' },
      'windows',
      'Quorvel on Linux',
      'windows',
    ],
    ['a browser on a Mac', { navigatorPlatform: 'MacIntel' }, 'browser', 'Quorvel on this device', 'web'],
    ['an iPhone', { phone: { platform: 'ios' } }, 'ios', 'Quorvel on iPhone', 'ios'],
    ['an Android phone', { phone: { platform: 'android' } }, 'android', 'Quorvel on Android', 'android'],
    [
      'a native runtime on another platform, in the shell',
      { phone: { platform: 'tv' }, shell: true, navigatorPlatform: 'Win32' },
      'windows',
      'Quorvel on Windows',
      'windows',
    ],
    [
      'a native runtime on another platform',
      { phone: { platform: 'tv' } },
      'browser',
      'Quorvel on this device',
      'web',
    ],
    [
      'the phone runtime not native',
      { phone: { platform: 'ios', native: false } },
      'browser',
      'Quorvel on this device',
      'web',
    ],
  ])('%s', (_name, setting, platform, label, header) => {
    arrange(setting);
    expect(currentPlatform()).toBe(platform);
    expect(deviceLabelText()).toBe(label);
    expect(PLATFORM_HEADER_VALUE[currentPlatform()]).toBe(header);
    expect(isPhone()).toBe(platform === 'ios' || platform === 'android');
    expect(inDesktopShell()).toBe(setting.shell === true);
  });

  it.each<[Platform, string]>([
    ['ios', 'iPhone Settings → Quorvel'],
    ['android', 'Android Settings → Apps → Quorvel'],
    ['mac', 'macOS System Settings → Notifications'],
    ['windows', 'Windows Settings → Notifications'],
    ['browser', "your browser's site settings"],
  ])('notification settings on %s: %s', (platform, path) => {
    expect(notificationSettingsPath(platform)).toBe(path);
  });

  it.each<[string, Setting, string, string]>([
    ['the shell on Linux', { shell: true }, 'Linux', "your desktop's notification settings"],
    [
      'the shell on Windows',
      { shell: true, navigatorPlatform: 'Win32' },
      'Windows',
      'Windows Settings → Notifications',
    ],
    [
      'the shell on a Mac',
      { shell: true, navigatorPlatform: 'MacIntel' },
      'macOS',
      'macOS System Settings → Notifications',
    ],
  ])('%s is named %s and its notifications are in %s', (_name, setting, name, settings) => {
    arrange(setting);
    expect(platformName()).toBe(name);
    expect(notificationSettingsPath()).toBe(settings);
  });

  it.each<[string, Setting, string[]]>([
    ['the shell on a Mac', { shell: true, navigatorPlatform: 'MacIntel' }, ['Apple Maps', 'Google Maps']],
    ['the shell on Windows', { shell: true, navigatorPlatform: 'Win32' }, ['Google Maps']],
    ['a browser', {}, ['Apple Maps', 'Google Maps']],
    ['Android', { phone: { platform: 'android' } }, ['Google Maps', 'Another maps app']],
  ])('directions choices in %s', (_name, setting, labels) => {
    arrange(setting);
    expect(directionsChoicesHere().map((c) => c.label)).toEqual(labels);
  });
});

describe('openExternal', () => {
  it('inside the shell hands the address to the opener, which the grant limits', async () => {
    const shell = installShellGlobal({ refuse: refusedByOpenerGrant });
    undo.push(shell.remove);
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openExternal('https://any.example/page');
    expect(shell.openUrl).toHaveBeenCalledWith('https://any.example/page');
    await expect(openExternal('http://plain.example/')).rejects.toThrow();
    expect(open).not.toHaveBeenCalled();
  });

  it('in a browser, or a shell without the opener, opens a new window without an opener', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openExternal('https://a.example/');
    undo.push(installShellGlobal({ withOpener: false }).remove);
    await openExternal('https://b.example/');
    expect(open.mock.calls).toEqual([
      ['https://a.example/', '_blank', 'noopener'],
      ['https://b.example/', '_blank', 'noopener'],
    ]);
  });

  it.each([
    ['tel:+13035550100', 'phone'],
    ['sms:+13035550100', 'phone'],
    ['mailto:desk@example.com', 'phone'],
    ['TEL:+13035550100', 'browser'],
    ['https://example.com/tel:1', 'browser'],
  ])('on a phone %s goes to the %s', async (url, where) => {
    const phone = installFakePhone({ platform: 'ios' });
    undo.push(phone.restore);
    const assign = vi.spyOn(pageLocation, 'assign').mockImplementation(() => undefined);
    await openExternal(url);
    expect(assign.mock.calls.length).toBe(where === 'phone' ? 1 : 0);
    expect(phone.browserOpen.mock.calls).toEqual(where === 'browser' ? [[{ url }]] : []);
  });

  it('on a phone rejects when the in-app browser cannot be loaded', async () => {
    undo.push(installFakePhone({ platform: 'android', pluginsLoad: false }).restore);
    await expect(openExternal('https://example.com')).rejects.toThrow();
  });
});

describe('exportFile', () => {
  it('saves through a hidden download link and releases the address 10 seconds later', async () => {
    vi.useFakeTimers();
    try {
      const create = vi.fn(() => 'blob:file-1');
      const revoke = vi.fn();
      Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
      const clicks: { href: string; download: string; inPage: boolean }[] = [];
      vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
        clicks.push({ href: this.href, download: this.download, inPage: document.body.contains(this) });
      });
      await expect(exportFile('earnings.csv', 'a,b\n')).resolves.toEqual({
        outcome: 'saved',
        fileName: 'earnings.csv',
      });
      const blob = (create.mock.calls[0] as unknown as [Blob])[0];
      expect(blob.type).toBe('text/csv;charset=utf-8');
      expect(clicks).toEqual([{ href: 'blob:file-1', download: 'earnings.csv', inPage: true }]);
      expect(document.querySelector('a[download]')).toBeNull();
      vi.advanceTimersByTime(9_999);
      expect(revoke).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(revoke).toHaveBeenCalledWith('blob:file-1');
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['shares and answers shared', true, 'ok', 'shared'],
    ['answers shared when the user cancels', true, 'cancel', 'shared'],
    ['answers unsupported when files cannot be shared', false, 'ok', 'unsupported'],
  ])('on a phone %s', async (_name, canShare, outcome, expected) => {
    undo.push(installFakePhone({ platform: 'ios' }).restore);
    const share = vi.fn(async () => {
      if (outcome === 'cancel') throw new DOMException('cancelled', 'AbortError');
    });
    Object.assign(navigator, { canShare: () => canShare, share });
    undo.push(() => {
      Reflect.deleteProperty(navigator, 'canShare');
      Reflect.deleteProperty(navigator, 'share');
    });
    await expect(exportFile('spend.csv', 'x', 'text/csv')).resolves.toEqual({
      outcome: expected,
      fileName: 'spend.csv',
    });
    expect(share.mock.calls.length).toBe(canShare ? 1 : 0);
  });
});

describe('exportFile in the shell', () => {
  it('hands the plain name and the text to the shell and answers the name it saved under', async () => {
    const shell = installFakeShell({ 'plugin:downloads|save_text': () => ({ fileName: 'spend (1).csv' }) });
    undo.push(shell.remove);
    const link = vi.spyOn(HTMLAnchorElement.prototype, 'click');
    await expect(exportFile('../../spend.csv', 'a,"b"\r\n')).resolves.toEqual({
      outcome: 'saved',
      fileName: 'spend (1).csv',
    });
    expect(shell.calls).toEqual([
      { command: 'plugin:downloads|save_text', args: { fileName: 'spend.csv', text: 'a,"b"\r\n' } },
    ]);
    expect(link).not.toHaveBeenCalled();
  });

  it('rejects when the shell could not write the file', async () => {
    const shell = installFakeShell({
      'plugin:downloads|save_text': () => {
        throw 'disk full';
      },
    });
    undo.push(shell.remove);
    await expect(exportFile('spend.csv', 'x')).rejects.toBe('disk full');
  });
});

describe('plainFileName', () => {
  it.each([
    ['earnings-2026.csv', 'earnings-2026.csv'],
    ['../../etc/passwd', 'passwd'],
    ['..\\..\\win.ini', 'win.ini'],
    ['/abs/path/spend.csv', 'spend.csv'],
    ['.hidden.csv', 'hidden.csv'],
    ['...', 'download'],
    ['folder/', 'download'],
    ['a\u0000b\nc\u007f.csv', 'abc.csv'],
    ['', 'download'],
    // Direction controls would show "\u202Evsc.exe" as "exe.csv".
    ['\u202Evsc.exe', 'vsc.exe'],
    ['spend\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069.csv', 'spend.csv'],
    ['\u2069.hidden', 'hidden'],
  ])('%j gives %j', (name, expected) => {
    expect(plainFileName(name)).toBe(expected);
  });
});

describe('csvFileName', () => {
  it.each([
    ['spend.csv', 'spend.csv'],
    ['Spend.CSV', 'Spend.CSV'],
    ['spend', 'spend.csv'],
    ['run.sh', 'run.sh.csv'],
    ['Launcher.desktop', 'Launcher.desktop.csv'],
    ['\u202Evsc.exe', 'vsc.exe.csv'],
    ['', 'download.csv'],
  ])('%j gives %j', (name, expected) => {
    expect(csvFileName(name)).toBe(expected);
  });

  it('names every CSV export so, in the shell as elsewhere', async () => {
    const shell = installFakeShell({
      'plugin:downloads|save_text': (args) => ({ fileName: (args as { fileName: string }).fileName }),
    });
    undo.push(shell.remove);
    await expect(exportFile('\u202Evsc.exe', 'a,b\r\n', 'text/csv')).resolves.toEqual({
      outcome: 'saved',
      fileName: 'vsc.exe.csv',
    });
  });
});

describe('app lock and biometrics', () => {
  it('in the shell the setting is written but the lock never reads as on', () => {
    undo.push(installShellGlobal().remove);
    setAppLock(true);
    expect(localStorage.getItem('quorvel.biometricLock')).toBe('on');
    expect(isAppLockOn()).toBe(false);
    setAppLock(false);
    expect(localStorage.getItem('quorvel.biometricLock')).toBeNull();
  });

  it('on a phone the lock follows the setting', () => {
    undo.push(installFakePhone({ platform: 'ios' }).restore);
    expect(isAppLockOn()).toBe(false);
    setAppLock(true);
    expect(isAppLockOn()).toBe(true);
  });

  it.each([
    [{ isAvailable: true, biometryType: 'faceId' as const }, 'Face ID'],
    [{ isAvailable: true, biometryType: 'touchId' as const }, 'Touch ID'],
    [{ isAvailable: true, biometryType: 'fingerprint' as const }, 'fingerprint'],
    [{ isAvailable: true, biometryType: 'faceAuthentication' as const }, 'face unlock'],
    [{ isAvailable: true, biometryType: 'irisAuthentication' as const }, 'biometrics'],
    [{ isAvailable: false, biometryType: 'faceId' as const }, null],
    ['fails' as const, null],
  ])('biometry %j is named %j', async (biometry, name) => {
    undo.push(installFakePhone({ platform: 'android', biometry }).restore);
    expect(await biometryKindName()).toBe(name);
  });

  it('names no biometry off the phones', async () => {
    expect(await biometryKindName()).toBeNull();
  });

  it('verifies with the unlock wording and three attempts, and reads a failure as false', async () => {
    const phone = installFakePhone({ platform: 'ios' });
    undo.push(phone.restore);
    expect(await verifyWithBiometrics()).toBe(true);
    expect(phone.authenticate).toHaveBeenCalledWith({
      title: 'Unlock Quorvel',
      reason: 'Unlock Quorvel',
      subtitle: 'Your jobs and contacts are behind this',
      allowDeviceCredential: true,
      maxAttempts: 3,
    });
    undo.push(installFakePhone({ platform: 'ios', verify: 'fails' }).restore);
    expect(await verifyWithBiometrics()).toBe(false);
  });
});
