import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../../test/deferred';
import { installFakeShell, type FakeShell } from '../../../test/fakeShellCommands';
import { Update } from '../shell/updater';
import { checkForUpdatesNow, startUpdateChecker, type UpdateChecker } from './updateChecker';
import type { UpdateState } from './updateState';

const HOUR = 3_600_000;
const release = { rid: 7, version: '0.3.9', currentVersion: '0.3.8', date: '2026-12-01', body: 'Fixes' };

async function settle() {
  await vi.advanceTimersByTimeAsync(0);
}

describe('update checker', () => {
  let shell: FakeShell;
  let offered: typeof release | null;
  let changes: UpdateState[];
  let checker: UpdateChecker | null;

  beforeEach(() => {
    vi.useFakeTimers({ now: new Date('2026-12-16T08:00:00Z') });
    offered = null;
    changes = [];
    checker = null;
    shell = installFakeShell({
      'plugin:updater|check': () => offered,
      'plugin:updater|download': () => 41,
      'plugin:updater|install': () => null,
      'plugin:process|restart': () => null,
    });
  });

  afterEach(() => {
    checker?.stop();
    shell.remove();
    vi.useRealTimers();
  });

  function start() {
    checker = startUpdateChecker((state) => changes.push(state));
    return checker;
  }

  const checks = () => shell.commands().filter((c) => c === 'plugin:updater|check').length;

  it('in a browser answers unavailable and runs no timer', async () => {
    shell.remove();
    start();
    await settle();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'unavailable' });
    expect(vi.getTimerCount()).toBe(0);
    expect(shell.calls).toEqual([]);
  });

  it('without a started checker answers unavailable', async () => {
    expect(await checkForUpdatesNow()).toEqual({ kind: 'unavailable' });
  });

  it('checks at start and every six hours, and answers current while nothing is newer', async () => {
    start();
    await settle();
    expect(checks()).toBe(1);
    expect(await checkForUpdatesNow()).toEqual({ kind: 'current' });
    expect(checks()).toBe(2);
    await vi.advanceTimersByTimeAsync(6 * HOUR - 1);
    expect(checks()).toBe(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(checks()).toBe(3);
    await vi.advanceTimersByTimeAsync(6 * HOUR);
    expect(checks()).toBe(4);
    expect(changes).toEqual([]);
  });

  it('downloads a found update at once, holds it and answers ready without asking again', async () => {
    offered = release;
    start();
    await settle();
    expect(shell.calls.map((c) => c.command)).toEqual(['plugin:updater|check', 'plugin:updater|download']);
    const download = shell.calls[1].args as { rid: number; onEvent: string };
    expect(download.rid).toBe(7);
    expect(typeof download.onEvent).toBe('string');
    expect(changes).toEqual([{ kind: 'ready', version: '0.3.9' }]);

    expect(await checkForUpdatesNow()).toEqual({ kind: 'ready', version: '0.3.9' });
    await vi.advanceTimersByTimeAsync(6 * HOUR);
    window.dispatchEvent(new Event('focus'));
    await settle();
    expect(shell.calls).toHaveLength(2);
  });

  it('answers checking to a check asked while one runs', async () => {
    const answer = deferred<null>();
    shell.handle('plugin:updater|check', () => answer.promise);
    start();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'checking' });
    await settle();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'checking' });
    expect(checks()).toBe(1);
    answer.resolve(null);
    await settle();
    shell.handle('plugin:updater|check', () => null);
    expect(await checkForUpdatesNow()).toEqual({ kind: 'current' });
  });

  it('starts a check on focus only an hour after the last check began, however it began', async () => {
    start();
    await settle();
    await vi.advanceTimersByTimeAsync(30 * 60_000);
    await checkForUpdatesNow(); // the settings button, 30 minutes in
    expect(checks()).toBe(2);
    await vi.advanceTimersByTimeAsync(59 * 60_000);
    window.dispatchEvent(new Event('focus'));
    await settle();
    expect(checks()).toBe(2);
    await vi.advanceTimersByTimeAsync(60_000);
    window.dispatchEvent(new Event('focus'));
    await settle();
    expect(checks()).toBe(3);
    window.dispatchEvent(new Event('focus'));
    await settle();
    expect(checks()).toBe(3);
  });

  it.each([
    ['a refused check', 'plugin:updater|check'],
    ['a download whose signature does not verify', 'plugin:updater|download'],
  ])('answers failed without a version after %s and tries again next time', async (_name, failing) => {
    offered = release;
    shell.handle(failing, () => Promise.reject('signature verification failed'));
    start();
    await settle();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'failed' });
    expect(changes).toEqual([]);
    shell.handle(failing, failing === 'plugin:updater|check' ? () => release : () => 41);
    expect(await checkForUpdatesNow()).toEqual({ kind: 'ready', version: '0.3.9' });
  });

  it.each<[string, () => void]>([
    ['an unreadable release record', () => shell.handle('plugin:updater|check', () => ({ version: 7 }))],
    ['a shell without its internal invoke function', () => delete window.__shellBridgeInternals],
  ])('answers failed for %s', async (_name, breakShell) => {
    breakShell();
    start();
    await settle();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'failed' });
  });

  it('answers unavailable when the updater module cannot be loaded', async () => {
    checker = startUpdateChecker(() => {}, { loadUpdater: async () => null });
    await settle();
    expect(await checker.check()).toEqual({ kind: 'unavailable' });
  });

  it('installs the held update with both resource ids and restarts the program', async () => {
    offered = release;
    const { restart } = start();
    await settle();
    await restart();
    expect(changes).toEqual([
      { kind: 'ready', version: '0.3.9' },
      { kind: 'installing', version: '0.3.9' },
    ]);
    expect(shell.calls.slice(2)).toEqual([
      { command: 'plugin:updater|install', args: { updateRid: 7, bytesRid: 41 } },
      { command: 'plugin:process|restart', args: undefined },
    ]);
  });

  it.each([
    ['installation', 'plugin:updater|install', 'Failed to move the new app into place'],
    ['relaunch', 'plugin:process|restart', 'plugin:process|restart not allowed by ACL'],
  ])(
    'after a failed %s shows failed with the version and downloads again on the next check',
    async (_name, failing, reason) => {
      offered = release;
      const { restart } = start();
      await settle();
      shell.handle(failing, () => Promise.reject(reason));
      await restart();
      expect(changes.at(-1)).toEqual({ kind: 'failed', version: '0.3.9' });
      shell.calls.length = 0;
      expect(await checkForUpdatesNow()).toEqual({ kind: 'ready', version: '0.3.9' });
      expect(shell.commands()).toEqual(['plugin:updater|check', 'plugin:updater|download']);
    },
  );

  it('stays at installing when the process module cannot be loaded', async () => {
    offered = release;
    checker = startUpdateChecker((state) => changes.push(state), { loadProcess: async () => null });
    await settle();
    await checker.restart();
    expect(changes.at(-1)).toEqual({ kind: 'installing', version: '0.3.9' });
  });

  it('does nothing on restart while no update is held', async () => {
    const { restart } = start();
    await settle();
    await restart();
    expect(changes).toEqual([]);
    expect(shell.commands()).toEqual(['plugin:updater|check']);
  });

  it('stops its timer and focus listener and leaves no active checker', async () => {
    const first = start();
    await settle();
    first.stop();
    checker = null;
    expect(vi.getTimerCount()).toBe(0);
    await vi.advanceTimersByTimeAsync(2 * HOUR);
    window.dispatchEvent(new Event('focus'));
    await settle();
    expect(checks()).toBe(1);
    expect(await checkForUpdatesNow()).toEqual({ kind: 'unavailable' });
  });

  it('keeps the newest checker active when an older one stops', async () => {
    const older = start();
    const newer = start();
    older.stop();
    await settle();
    expect(await checkForUpdatesNow()).toEqual({ kind: 'current' });
    newer.stop();
  });
});

describe('Update', () => {
  it('refuses to install before it was downloaded', async () => {
    const update = new Update({ ...release });
    await expect(update.install()).rejects.toThrow('Update.install called before Update.download');
  });
});
