import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/apiError';
import { deferred } from '../../../test/deferred';
import { dataResponse, fakeFetch, type RecordedRequest } from '../../../test/fakeFetch';
import { clientFixture, meFixture } from '../../../test/fixtures';
import { installFakeShell, type FakeShell } from '../../../test/fakeShellCommands';
import { setNavigatorPlatform } from '../../../test/fakeShellGlobal';
import { wipeDevice } from '../stores/wipeDevice';
import { startDesktopAlerts } from './desktopAlerts';
import { desktopAlertStatus } from './status';
import { ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY } from './storage';
import type { DesktopAlert, DesktopAlertsAnswer } from './types';

const grounded: DesktopAlert = {
  urgency: 'GROUNDED_NOW',
  airport: 'KAPA',
  miles: 12.5,
  tail: 'N123QV',
  aircraft: 'Cessna 172S',
  at: '2026-12-16T10:00:01Z',
};
const planned: DesktopAlert = {
  ...grounded,
  urgency: 'SCHEDULING_AHEAD',
  miles: null,
  at: '2026-12-16T10:00:02Z',
};

/** An API whose answers the test hands out one request at a time. */
function fakeApi() {
  const pending: {
    since: string | null | undefined;
    settle: (answer: DesktopAlertsAnswer | Error) => void;
  }[] = [];
  const api = {
    desktopAlerts: vi.fn(
      (since?: string | null) =>
        new Promise<DesktopAlertsAnswer>((resolve, reject) => {
          pending.push({ since, settle: (a) => (a instanceof Error ? reject(a) : resolve(a)) });
        }),
    ),
    listenToSession: () => () => {},
  };
  return {
    api,
    pending,
    answer(answer: DesktopAlertsAnswer | Error) {
      const next = pending.shift();
      if (!next) throw new Error('no request is waiting');
      next.settle(answer);
    },
    /** Pokes the poll until a request comes: a poke while a poll still runs is dropped. */
    async poke() {
      await until(() => {
        if (pending.length === 0) window.__quorvelDesktopPoll?.();
        expect(pending).toHaveLength(1);
      });
    },
  };
}

/** Waits for a state that the alerts reach on promises the test does not hold. */
function until(assertion: () => void) {
  return vi.waitFor(assertion, { interval: 1 });
}

function notified(shell: FakeShell) {
  return shell.calls.filter((c) => c.command === 'plugin:notification|notify').map((c) => c.args);
}

describe('desktop alerts', () => {
  let shell: FakeShell;
  let granted: boolean;
  let answerToRequest: string;

  beforeEach(() => {
    granted = true;
    answerToRequest = 'denied';
    shell = installFakeShell({
      'plugin:notification|is_permission_granted': () => granted,
      'plugin:notification|request_permission': () => answerToRequest,
      'plugin:notification|notify': () => null,
    });
  });

  afterEach(() => {
    shell.remove();
    delete window.__quorvelAlertStatus;
    delete window.__quorvelDesktopPoll;
    delete window.__quorvelClosedToTray;
  });

  it('outside the shell installs no hook and reads browser', async () => {
    shell.remove();
    const { api } = fakeApi();
    await startDesktopAlerts(api);
    expect(desktopAlertStatus()).toBe('browser');
    expect(window.__quorvelDesktopPoll).toBeUndefined();
    expect(window.__quorvelClosedToTray).toBeUndefined();
    expect(api.desktopAlerts).not.toHaveBeenCalled();
  });

  it('inside the shell without the notification module reads unavailable and installs nothing', async () => {
    const { api } = fakeApi();
    await startDesktopAlerts(api, async () => null);
    expect(desktopAlertStatus()).toBe('unavailable');
    expect(window.__quorvelDesktopPoll).toBeUndefined();
    expect(api.desktopAlerts).not.toHaveBeenCalled();
  });

  it('polls once at start without a cursor; an empty answer sets active and asks no permission', async () => {
    const service = fakeApi();
    const stop = await startDesktopAlerts(service.api);
    expect(desktopAlertStatus()).toBe('checking');
    expect(service.pending[0].since).toBeNull();
    service.answer({ now: '2026-12-16T10:00:00Z', alerts: [] });
    await until(() => expect(desktopAlertStatus()).toBe('active'));
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('2026-12-16T10:00:00Z');
    expect(shell.commands()).toEqual([]);
    stop();
    expect(window.__quorvelDesktopPoll).toBeUndefined();
    expect(window.__quorvelClosedToTray).toBeUndefined();
  });

  it('shows one notification per alert in order and moves the cursor to the last alert', async () => {
    localStorage.setItem(ALERT_CURSOR_KEY, '2026-12-16T09:00:00Z');
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    expect(service.pending[0].since).toBe('2026-12-16T09:00:00Z');
    service.answer({ now: '2026-12-16T10:00:05Z', alerts: [grounded, planned] });
    await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe(planned.at));
    expect(notified(shell)).toEqual([
      { options: { title: 'Aircraft grounded at KAPA · 13 mi', body: 'N123QV · Cessna 172S' } },
      { options: { title: 'Work at KAPA', body: 'N123QV · Cessna 172S' } },
    ]);
    expect(shell.commands()).not.toContain('plugin:notification|request_permission');

    await service.poke();
    expect(service.pending[0].since).toBe(planned.at);
  });

  it('runs one poll at a time and drops pokes that come while one runs', async () => {
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    window.__quorvelDesktopPoll?.();
    window.__quorvelDesktopPoll?.();
    expect(service.api.desktopAlerts).toHaveBeenCalledTimes(1);
    service.answer({ now: 'T1', alerts: [] });
    await service.poke();
    expect(service.api.desktopAlerts).toHaveBeenCalledTimes(2);
  });

  it('asks permission once per run; alerts that come while it is refused are never shown', async () => {
    granted = false;
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    service.answer({ now: 'T1', alerts: [grounded] });
    await until(() => expect(desktopAlertStatus()).toBe('denied'));
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T1');

    // An empty answer keeps denied; a second alert does not ask again.
    await service.poke();
    service.answer({ now: 'T2', alerts: [] });
    await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T2'));
    expect(desktopAlertStatus()).toBe('denied');
    await service.poke();
    expect(service.pending[0].since).toBe('T2');
    service.answer({ now: 'T3', alerts: [planned] });
    const checks = () => shell.commands().filter((c) => c === 'plugin:notification|is_permission_granted');
    await until(() => expect(checks()).toHaveLength(2));

    // Once the user allows notifications in the system, the next alert is shown, and only it.
    granted = true;
    // The next request starts only once the poll of T3 has ended.
    await service.poke();
    expect(desktopAlertStatus()).toBe('denied');
    expect(shell.commands().filter((c) => c === 'plugin:notification|request_permission')).toHaveLength(1);
    expect(notified(shell)).toEqual([]);
    expect(service.pending[0].since).toBe('T3');
    service.answer({ now: 'T4', alerts: [{ ...grounded, at: 'T4a' }] });
    await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T4a'));
    expect(desktopAlertStatus()).toBe('active');
    expect(notified(shell)).toHaveLength(1);
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T4a');
  });

  it('shows the alerts when the first request for permission is granted', async () => {
    granted = false;
    answerToRequest = 'granted';
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    service.answer({ now: 'T1', alerts: [grounded] });
    await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe(grounded.at));
    expect(desktopAlertStatus()).toBe('active');
    expect(notified(shell)).toHaveLength(1);
  });

  it('answers the page permission without asking the shell once the page has decided it', async () => {
    vi.stubGlobal('Notification', { permission: 'granted' });
    try {
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      service.answer({ now: 'T1', alerts: [grounded] });
      await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe(grounded.at));
      expect(shell.commands()).toEqual(['plugin:notification|notify']);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('reads ineligible on a forbidden answer and active again after a good one', async () => {
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    service.answer(new ApiError('forbidden', 'No alerts for this account.', 403));
    await until(() => expect(desktopAlertStatus()).toBe('ineligible'));
    await service.poke();
    service.answer({ now: 'T1', alerts: [] });
    await until(() => expect(desktopAlertStatus()).toBe('active'));
  });

  it('keeps the cursor when a request fails and asks again from it', async () => {
    localStorage.setItem(ALERT_CURSOR_KEY, 'T0');
    const service = fakeApi();
    await startDesktopAlerts(service.api);
    service.answer(new Error('offline'));
    // The next request starts only once the failed poll has ended.
    await service.poke();
    expect(desktopAlertStatus()).toBe('checking');
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T0');
    expect(service.pending[0].since).toBe('T0');
  });

  it('keeps polling when local storage is unusable', async () => {
    const spies = [
      vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
        throw new Error('blocked');
      }),
      vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
        throw new Error('blocked');
      }),
    ];
    try {
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      expect(service.pending[0].since).toBeNull();
      service.answer({ now: 'T1', alerts: [grounded] });
      await until(() => expect(notified(shell)).toHaveLength(1));
      // The notice is shown each time when its flag cannot be kept.
      window.__quorvelClosedToTray?.();
      window.__quorvelClosedToTray?.();
      await until(() => expect(notified(shell)).toHaveLength(3));
    } finally {
      spies.forEach((spy) => spy.mockRestore());
    }
  });

  describe('closed to tray', () => {
    it.each([
      ['MacIntel', 'It keeps running so it can tell you about nearby work.'],
      ['Win32', 'It stays in the tray so it can tell you about nearby work.'],
      ['Linux x86_64', 'It stays in the tray so it can tell you about nearby work.'],
    ])('on %s shows the notice once per device, without asking for permission', async (platform, start) => {
      vi.spyOn(navigator, 'platform', 'get').mockReturnValue(platform);
      granted = false;
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      window.__quorvelClosedToTray?.();
      window.__quorvelClosedToTray?.();
      await until(() => expect(notified(shell)).toHaveLength(1));
      const shown = notified(shell) as { options: { title: string; body: string } }[];
      expect(shown).toHaveLength(1);
      expect(shown[0].options.title).toBe('Quorvel is still running');
      expect(shown[0].options.body.startsWith(start)).toBe(true);
      // A Linux desktop is asked at start whether it can show notifications, which asks no one.
      const checks = platform.startsWith('Linux') ? ['plugin:notification|is_permission_granted'] : [];
      expect(shell.commands()).toEqual([...checks, 'plugin:notification|notify']);
      expect(localStorage.getItem(TRAY_EXPLAINED_KEY)).toBe('1');
      vi.restoreAllMocks();
    });

    it('comes again after a sign-out, which also forgets the cursor', async () => {
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      service.answer({ now: 'T1', alerts: [] });
      await until(() => expect(desktopAlertStatus()).toBe('active'));
      window.__quorvelClosedToTray?.();
      wipeDevice(localStorage);
      expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBeNull();
      await service.poke();
      expect(service.pending[0].since).toBeNull();
      window.__quorvelClosedToTray?.();
      await until(() => expect(notified(shell)).toHaveLength(2));
    });
  });
});

describe('the alert cursor belongs to the account', () => {
  let shell: FakeShell;

  beforeEach(() => {
    shell = installFakeShell({
      'plugin:notification|is_permission_granted': () => true,
      'plugin:notification|notify': () => null,
    });
  });

  afterEach(() => {
    shell.remove();
    localStorage.clear();
    delete window.__quorvelAlertStatus;
    delete window.__quorvelDesktopPoll;
    delete window.__quorvelClosedToTray;
  });

  const since = (request: RecordedRequest) => new URL(request.url).searchParams.get('since');
  const alertRequests = (calls: RecordedRequest[]) => calls.filter((c) => c.url.includes('/me/alerts'));

  it.each([
    ['another account', null, 'sam@example.com'],
    ['the same account', 'T1', 'MIA@example.com'],
  ])('a sign-in by %s after a 401 leaves the cursor at %s', async (_name, kept, email) => {
    const { fetch, calls } = fakeFetch((request) =>
      request.url.includes('/me/alerts')
        ? dataResponse({ now: 'T1', alerts: [] })
        : dataResponse({ token: 'tok-2', user: { email } }),
    );
    // Signed out by a 401: only the token went, the account's cache and cursor stayed.
    const { api } = clientFixture(fetch, { token: null });
    api.cache.write('me', meFixture({ email: 'mia@example.com' }));
    const stop = await startDesktopAlerts(api);
    await vi.waitFor(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T1'));

    await api.signIn(email, 'pw', 'L');
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe(kept);
    window.__quorvelDesktopPoll?.();
    await vi.waitFor(() => expect(alertRequests(calls)).toHaveLength(2));
    expect(since(alertRequests(calls)[1])).toBe(kept);
    stop();
  });

  it('an answer asked for before a sign-out moves no cursor afterwards', async () => {
    const held = deferred<Response>();
    const { fetch, calls } = fakeFetch((request) => {
      if (!request.url.includes('/me/alerts')) return dataResponse(null);
      // The first poll waits for the test; later ones never get an answer.
      return alertRequests(calls).length === 1 ? held.promise : new Promise<Response>(() => {});
    });
    const { api } = clientFixture(fetch);
    const stop = await startDesktopAlerts(api);
    await vi.waitFor(() => expect(alertRequests(calls)).toHaveLength(1));

    await api.signOut();
    held.resolve(dataResponse({ now: 'T9', alerts: [{ ...grounded, at: 'T9' }] }));
    // A poke is taken only once the first poll has ended.
    await vi.waitFor(() => {
      window.__quorvelDesktopPoll?.();
      expect(alertRequests(calls)).toHaveLength(2);
    });
    expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBeNull();
    expect(notified(shell)).toHaveLength(0);
    stop();
  });
});

describe('desktop alerts on a Linux desktop', () => {
  let restorePlatform: () => void;
  beforeEach(() => {
    restorePlatform = setNavigatorPlatform('Linux x86_64');
  });
  afterEach(() => {
    restorePlatform();
    delete window.__quorvelAlertStatus;
    delete window.__quorvelDesktopPoll;
    delete window.__quorvelClosedToTray;
  });

  // The desktop's answer about its notification service may come before or after the service's
  // first answer; the state must read the same either way, without any alert having come.
  it.each([
    ['without a notification service, the desktop answering first', 'denied', false, 'desktop'],
    ['without a notification service, the service answering first', 'denied', false, 'service'],
    ['with a notification service, the desktop answering first', 'active', true, 'desktop'],
    ['with a notification service, the service answering first', 'active', true, 'service'],
  ] as const)('%s: %s', async (_case, state, serviceRuns, first) => {
    const probe = deferred<boolean>();
    const shell = installFakeShell({
      'plugin:notification|is_permission_granted': () => probe.promise,
      'plugin:notification|request_permission': () => (serviceRuns ? 'granted' : 'denied'),
      'plugin:notification|notify': () => null,
    });
    try {
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      if (first === 'desktop') probe.resolve(serviceRuns);
      service.answer({ now: 'T1', alerts: [] });
      await until(() =>
        expect(localStorage.getItem(ALERT_CURSOR_KEY) ?? 'none').toBe(first === 'desktop' ? 'T1' : 'none'),
      );
      expect(desktopAlertStatus()).toBe(first === 'desktop' ? state : 'checking');
      if (first === 'service') probe.resolve(serviceRuns);
      await until(() => expect(desktopAlertStatus()).toBe(state));
      expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T1');
      // Nobody was asked: on this desktop there is nobody to ask.
      expect(shell.commands()).not.toContain('plugin:notification|request_permission');
    } finally {
      shell.remove();
      localStorage.clear();
    }
  });

  it('reads active once the notification service runs and an alert is shown', async () => {
    let serviceRuns = false;
    const shell = installFakeShell({
      'plugin:notification|is_permission_granted': () => serviceRuns,
      'plugin:notification|request_permission': () => (serviceRuns ? 'granted' : 'denied'),
      'plugin:notification|notify': () => null,
    });
    try {
      const service = fakeApi();
      await startDesktopAlerts(service.api);
      service.answer({ now: 'T1', alerts: [] });
      await until(() => expect(desktopAlertStatus()).toBe('denied'));
      serviceRuns = true;
      await service.poke();
      service.answer({ now: 'T2', alerts: [grounded] });
      await until(() => expect(desktopAlertStatus()).toBe('active'));
      expect(notified(shell)).toHaveLength(1);
      await service.poke();
      service.answer({ now: 'T3', alerts: [] });
      await until(() => expect(localStorage.getItem(ALERT_CURSOR_KEY)).toBe('T3'));
      expect(desktopAlertStatus()).toBe('active');
    } finally {
      shell.remove();
      localStorage.clear();
    }
  });
});
