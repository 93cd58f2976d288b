import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ApiError, errorText } from '../core/api/apiError';
import type { Me } from '../core/api/records/account';
import { dataResponse, errorResponse, fakeFetch } from '../../test/fakeFetch';
import { clientFixture, meFixture } from '../../test/fixtures';
import { menuGroups, whoIs } from './menuGroups';
import { MONEY_PAGES, type MoneySettingsPage } from './moneyPages';
import { httpsAddress, otpauthAddress, serviceAddress } from '../core/device/safeAddresses';
import { roleLabel, SETTINGS_WORDS, updateCheckText } from '../ui/format/settingsTexts';
import { SettingsHub, type SettingsHubProps } from './SettingsHub';
import { SignedInDevices } from './SignedInDevices';
import { PasswordReset } from './PasswordReset';
import { DeleteAccountSection } from './DeleteAccountSection';
import { TwoStepSettings } from './TwoStepSettings';
import { AppearanceSettings } from './AppearanceSettings';
import { applyTheme, chooseTheme } from '../ui/theme';
import { LastWordContext } from '../core/navigation/lastWord';
import type { ReactElement } from 'react';

const platform = vi.hoisted(() => ({ value: 'browser' as string }));
vi.mock('../core/device/platform', async (original) => ({
  ...(await original<typeof import('../core/device/platform')>()),
  currentPlatform: () => platform.value,
  isPhone: () => platform.value === 'ios' || platform.value === 'android',
}));
const opened = vi.hoisted(() => [] as string[]);
vi.mock('../core/device/openExternal', () => ({
  openExternal: (url: string) => {
    opened.push(url);
    return Promise.resolve();
  },
}));
const updates = vi.hoisted(() => ({ answer: { kind: 'current' } as { kind: string; version?: string } }));
vi.mock('../core/updates/updateChecker', () => ({
  checkForUpdatesNow: () => Promise.resolve(updates.answer),
}));

afterEach(() => {
  platform.value = 'browser';
  opened.length = 0;
});

const noop = () => {};

function mechanicMe(fields: Partial<NonNullable<Me['mechanic']>> = {}): Me {
  return {
    ...meFixture({ role: 'MECHANIC' }),
    mechanic: { isAvailable: true, isSuspended: false, verificationStatus: 'VERIFIED', ...fields },
  };
}

const titles = (me: Me | null) => menuGroups(me).map((g) => g.title);
const labels = (me: Me | null) => menuGroups(me).flatMap((g) => g.rows.map((r) => r.label));

describe('the menu', () => {
  it('draws the groups everyone gets while the account is not known yet', () => {
    expect(titles(null)).toEqual(['Account', 'Help', 'Your data']);
    expect(menuGroups(null)[0]!.rows[0]).toMatchObject({ label: 'Profile', caption: '' });
  });

  it.each([
    ['DEVELOPER', ['Account', 'Help', 'Your data']],
    ['OPERATOR', ['Account', 'Your flying', 'Help', 'Your data']],
    ['ADMIN', ['Running Quorvel', 'Account', 'Your flying', 'Help', 'Your data']],
  ])('a %s gets %j', (role, groups) => {
    expect(titles(meFixture({ role }))).toEqual(groups);
  });

  it('shows Business to an owner only, and spend to operators only', () => {
    expect(labels(meFixture({ role: 'OWNER' }))).toContain('Business');
    expect(labels(meFixture({ role: 'ADMIN' }))).not.toContain('Business');
    expect(labels(meFixture({ role: 'ADMIN' }))).not.toContain('Maintenance spend');
    expect(labels(meFixture({ role: 'OPERATOR' }))).toContain('Maintenance spend');
    expect(labels(meFixture({ role: 'DEVELOPER' }))).not.toContain('Alerts');
  });

  it.each([
    ['OPERATOR', 'jobs'],
    ['ADMIN', 'mine'],
    ['OWNER', 'mine'],
  ])("a %s's Your jobs row opens the tab of the jobs they posted (%s)", (role, tab) => {
    const row = menuGroups(meFixture({ role }))
      .flatMap((g) => g.rows)
      .find((r) => r.label === 'Your jobs');
    expect(row?.open).toEqual({ tab });
  });

  it('words the payouts row by whether card payments are on', () => {
    const row = (me: Me) =>
      menuGroups(me)
        .flatMap((g) => g.rows)
        .find((r) => r.label === 'Payouts and ID')!;
    expect(row(mechanicMe({ stripeOn: false })).caption).toBe('Available once card payments are switched on');
    expect(row(mechanicMe({ stripeOn: false })).badge).toBeUndefined();
    expect(row(mechanicMe({ stripeOn: true, payouts: 'ready' })).badge).toEqual({
      text: 'Ready',
      tone: 'good',
    });
    expect(row(mechanicMe({ stripeOn: true, payouts: 'incomplete' })).badge?.tone).toBe('warn');
  });
});

describe('texts', () => {
  it.each([
    [new ApiError('offline', null, 0), 'No connection. This needs one.'],
    [new ApiError('forbidden', 'That password is not right.', 403), 'That password is not right.'],
    [
      new Error('boom'),
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
  ])('the settings error text of %o', (error, text) => {
    expect(errorText(error, SETTINGS_WORDS)).toBe(text);
  });

  it.each([
    ['OPERATOR', 'Operator'],
    ['ADMIN', 'Dispatch'],
    ['DEVELOPER', 'Developer'],
    ['PILOT', 'PILOT'],
  ])('words the role %s as %s', (role, word) => {
    expect(roleLabel(role)).toBe(word);
  });

  it('lets a page word the offline case its own way', () => {
    expect(errorText(new ApiError('offline', null, 0), { offline: 'Not closed.' })).toBe('Not closed.');
  });

  it.each([
    [{ kind: 'idle' }, null],
    [{ kind: 'checking' }, null],
    [{ kind: 'current' }, "You're on the latest version."],
    [
      { kind: 'ready', version: '0.3.9' },
      'Version 0.3.9 is ready. Press Restart in the bar at the top of the window to install it.',
    ],
    [{ kind: 'failed' }, "Couldn't check right now. Check your connection and try again."],
    [{ kind: 'unavailable' }, 'Updates are checked automatically.'],
  ] as const)('updateCheckText of %j', (state, text) => {
    expect(updateCheckText(state)).toBe(text);
  });

  it.each([
    ['https://quorvel.example/terms', true],
    ['http://quorvel.example/terms', false],
    ['javascript:alert(1)', false],
    ['not an address', false],
  ])('the service page %s opens: %s', (url, opens) => {
    expect(httpsAddress(url) !== null).toBe(opens);
  });

  const STAND_IN = 'http://127.0.0.1:47801';
  it.each([
    ['https://checkout.example/pay/1', null, true],
    ['http://127.0.0.1:47801/provider/pay/1', null, false],
    ['http://127.0.0.1:47801/provider/pay/1', STAND_IN, true],
    ['https://checkout.example/pay/1', STAND_IN, true],
    ['http://127.0.0.1:47802/provider/pay/1', STAND_IN, false],
    ['http://localhost:47801/provider/pay/1', STAND_IN, false],
    ['http://me:pw@127.0.0.1:47801/provider/pay/1', STAND_IN, false],
    ['http://127.0.0.1:47801.evil.example/', STAND_IN, false],
    ['javascript:alert(1)', STAND_IN, false],
    ['not an address', STAND_IN, false],
  ])('the handed-out address %s with the stand-in %s opens: %s', (url, standIn, opens) => {
    expect(serviceAddress(url, standIn) !== null).toBe(opens);
  });

  it.each([
    ['otpauth://totp/Quorvel:mia?secret=ABC&issuer=Quorvel', true],
    ['https://evil.example/otpauth://totp/', false],
    ['javascript:alert(1)//otpauth', false],
    ['otpauth://evil/x', false],
  ])('the set-up address %s opens: %s', (url, opens) => {
    expect(otpauthAddress(url) !== null).toBe(opens);
  });
});

/** Renders a screen under a frame that records the screen's hold on its page and its letting go. */
function withLastWord(ui: ReactElement) {
  const letGo = vi.fn();
  const held = vi.fn(() => letGo);
  render(<LastWordContext.Provider value={held}>{ui}</LastWordContext.Provider>);
  return { held, letGo };
}

function hub(props: Partial<SettingsHubProps> & Pick<SettingsHubProps, 'api'>) {
  const all: SettingsHubProps = {
    me: null,
    onMeChanged: noop,
    onOpenJob: noop,
    onOpenDesk: noop,
    onOpenLedger: noop,
    onOpenHowItWorks: noop,
    page: null,
    onOpenPage: noop,
    onOpenTab: noop,
    onBack: noop,
    ...props,
  };
  return render(<SettingsHub {...all} />);
}

describe('SettingsHub', () => {
  it.each([
    ['jobalerts', mechanicMe(), 'Job alerts'],
    ['work', mechanicMe(), 'Where you get jobs'],
    ['ratings', mechanicMe(), 'Ratings and qualifications'],
    ['insurance', mechanicMe(), 'Liability insurance'],
    ['availability', mechanicMe(), 'You are on duty'],
  ] as const)('mounts the %s page for a mechanic', async (page, me, heading) => {
    hub({ api: clientFixture(fakeFetch(() => new Promise(() => {})).fetch).api, me, page });
    expect(await screen.findByRole('heading', { name: heading, level: 2 })).toBeTruthy();
  });

  it.each([
    ['level', ['mechanic']],
    ['earnings', ['mechanic']],
    ['payouts', ['mechanic']],
    ['cards', ['operator', 'admin', 'owner']],
    ['spend', ['operator']],
  ] as const)('keeps the %s page for %j', (page: MoneySettingsPage, accounts) => {
    const kinds = {
      mechanic: mechanicMe(),
      operator: meFixture({ role: 'OPERATOR' }),
      admin: meFixture({ role: 'ADMIN' }),
      owner: meFixture({ role: 'OWNER' }),
    };
    const shown = Object.entries(kinds)
      .filter(([, me]) => MONEY_PAGES[page].shownTo(whoIs(me)))
      .map(([kind]) => kind);
    expect(shown).toEqual(accounts);
  });

  it('explains alerts to an operator in a browser, and shows no mechanic page to one', () => {
    const api = clientFixture(fakeFetch().fetch).api;
    const { unmount } = hub({ api, me: meFixture({ role: 'OPERATOR' }), page: 'alerts' });
    expect(screen.getByText(/A browser tab can't alert you once it is closed/)).toBeTruthy();
    unmount();
    const { container } = hub({ api, me: meFixture({ role: 'OPERATOR' }), page: 'ratings' });
    expect(container.querySelector('.section')).toBeNull();
  });

  it('opens Terms only when the service is on https, and logs out whatever the service says', async () => {
    const { fetch, calls } = fakeFetch(() => 'offline');
    const { api, tokens } = clientFixture(fetch);
    const onSignedOut = vi.fn();
    tokens.subscribe(onSignedOut);
    hub({ api, me: meFixture({ role: 'OPERATOR' }) });
    const user = userEvent.setup({ delay: null });
    await user.click(screen.getByRole('button', { name: /^Terms/ }));
    expect(opened).toEqual([]); // the test service is on http
    expect(screen.getByText('Operator')).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Log out' }));
    await waitFor(() => expect(onSignedOut).toHaveBeenCalled());
    expect(tokens.get()).toBeNull();
    expect(calls.at(-1)?.method).toBe('DELETE');
  });

  it('draws no version row in a browser; in the shell it checks for updates', async () => {
    const { api } = clientFixture(fakeFetch().fetch);
    const { unmount } = hub({ api });
    expect(screen.queryByText(/^Quorvel/)).toBeNull();
    unmount();
    platform.value = 'windows';
    updates.answer = { kind: 'ready', version: '0.3.9' };
    hub({ api });
    await userEvent.setup({ delay: null }).click(screen.getByRole('button', { name: 'Check for updates' }));
    expect(await screen.findByRole('status')).toHaveProperty(
      'textContent',
      'Version 0.3.9 is ready. Press Restart in the bar at the top of the window to install it.',
    );
  });

  it('names the store on a phone, with no button', () => {
    platform.value = 'android';
    hub({ api: clientFixture(fakeFetch().fetch).api });
    expect(screen.getByText(/Updates come from/).textContent).toContain('Google Play');
    expect(screen.queryByRole('button', { name: 'Check for updates' })).toBeNull();
  });

  it('marks one-section pages, and titles the page with a way back to Settings', () => {
    const onBack = vi.fn();
    hub({ api: clientFixture(fakeFetch().fetch).api, page: 'appearance', onBack });
    expect(screen.getByRole('main').className).toBe('shell with-tabs roomy settings-page one-section');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Appearance');
    // One name for the page: no second heading or region repeats it.
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['Appearance']);
    expect(screen.queryByRole('region', { name: 'Appearance' })).toBeNull();
    screen.getByRole('button', { name: 'Back to Settings' }).click();
    expect(onBack).toHaveBeenCalled();
  });
});

describe('TwoStepSettings', () => {
  it('keeps the code buttons off while the field holds only blanks', async () => {
    const { fetch, calls } = fakeFetch(() =>
      dataResponse({ enabled: true, required: false, backupCodesRemaining: 5 }),
    );
    render(<TwoStepSettings api={clientFixture(fetch).api} />);
    const off = await screen.findByRole('button', { name: 'Turn it off' });
    await userEvent
      .setup({ delay: null })
      .type(screen.getByLabelText('Code from your authenticator app'), '   ');
    // They wait in the tab order, saying what they wait for; a press meanwhile sends nothing.
    expect(off).toHaveAttribute('aria-disabled', 'true');
    expect(off).toHaveAccessibleDescription('Enter the code from your authenticator app first.');
    expect(screen.getByRole('button', { name: 'New recovery codes' })).toHaveAttribute(
      'aria-disabled',
      'true',
    );
    await userEvent.click(off);
    expect(calls.filter((call) => call.method !== 'GET')).toEqual([]);
    expect(screen.getByText('5 recovery codes left.')).toBeTruthy();
  });

  it('shows the recovery codes once, and keeps the state when an action fails', async () => {
    let turnedOn = false;
    const { fetch, calls } = fakeFetch((request) => {
      if (request.method === 'GET')
        return dataResponse({
          enabled: false,
          required: false,
          setup: { key: 'KEY2', uri: 'otpauth://totp/x' },
          backupCodesRemaining: 0,
        });
      if (!turnedOn) {
        turnedOn = true;
        return errorResponse(400, 'invalid_request', "That code didn't match.");
      }
      return dataResponse({
        enabled: true,
        required: false,
        backupCodesRemaining: 2,
        backupCodes: ['aaaa-1111', 'bbbb-2222'],
      });
    });
    render(<TwoStepSettings api={clientFixture(fetch).api} />);
    const user = userEvent.setup({ delay: null });
    await user.type(await screen.findByLabelText('Code from your authenticator app'), ' 123456 ');
    await user.click(screen.getByRole('button', { name: 'Turn it on' }));
    expect((await screen.findByRole('alert')).textContent).toBe("That code didn't match.");
    expect(screen.getByText('KEY2')).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Turn it on' }));
    await screen.findByText('Two-step sign-in is on.');
    expect(screen.getByText('aaaa-1111 bbbb-2222').textContent).toBe('aaaa-1111  bbbb-2222');
    expect(JSON.parse(calls.at(-1)!.body!)).toEqual({ action: 'confirm', code: '123456' });
  });
});

describe('SignedInDevices', () => {
  const devices = [
    {
      id: 'd1',
      label: 'Quorvel on Linux',
      current: true,
      lastSeenAt: '2026-12-16T17:00:00Z',
      revokedAt: null,
    },
    {
      id: 'd2',
      label: 'Quorvel on iPhone',
      current: false,
      lastSeenAt: '2026-12-15T17:00:00Z',
      revokedAt: null,
    },
    {
      id: 'd3',
      label: 'Old laptop',
      current: false,
      lastSeenAt: '2026-11-01T17:00:00Z',
      revokedAt: '2026-11-02T00:00:00Z',
    },
  ];

  it('leaves out devices already signed out, and marks this one', async () => {
    const { fetch } = fakeFetch(() => dataResponse({ devices }));
    render(<SignedInDevices api={clientFixture(fetch).api} />);
    await screen.findByText('Quorvel on iPhone');
    expect(screen.queryByText('Old laptop')).toBeNull();
    expect(screen.getAllByRole('button', { name: 'Sign this device out' })).toHaveLength(1);
    expect(screen.getByText('· this device')).toBeTruthy();
  });

  it('says the other devices were not reached when the service did not confirm, yet wipes this one', async () => {
    const { fetch } = fakeFetch((request) =>
      request.method === 'DELETE'
        ? errorResponse(503, 'internal', 'Down for a moment.')
        : dataResponse({ devices }),
    );
    const { api, tokens } = clientFixture(fetch);
    const { held, letGo } = withLastWord(<SignedInDevices api={api} />);
    const user = userEvent.setup({ delay: null });
    await user.click(await screen.findByRole('button', { name: 'Sign out everywhere' }));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'This device is signed out. The other devices could not be reached, so they stay signed in until they next check in.',
    );
    expect(tokens.get()).toBeNull();
    expect(held).toHaveBeenCalledTimes(1);
    expect(letGo).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'OK' }));
    expect(letGo).toHaveBeenCalled();
  });

  it('goes straight to the sign-in page when the service confirmed', async () => {
    const { fetch } = fakeFetch((request) =>
      request.method === 'DELETE' ? new Response(null, { status: 204 }) : dataResponse({ devices }),
    );
    const { letGo } = withLastWord(<SignedInDevices api={clientFixture(fetch).api} />);
    await userEvent
      .setup({ delay: null })
      .click(await screen.findByRole('button', { name: 'Sign out everywhere' }));
    await waitFor(() => expect(letGo).toHaveBeenCalled());
    expect(
      screen.queryByText(
        'This device is signed out. The other devices could not be reached, so they stay signed in until they next check in.',
      ),
    ).toBeNull();
  });
});

describe('profile and password', () => {
  it('unticking the phone box sends that and nothing else of the profile', async () => {
    const me = mechanicMe({ shows: { lastName: true, homeBase: true, experience: true, phone: true } });
    const { fetch, calls } = fakeFetch((request) =>
      request.method === 'PATCH' ? new Response(null, { status: 204 }) : dataResponse(me),
    );
    hub({ api: clientFixture(fetch).api, me, page: 'profile' });
    await userEvent.setup({ delay: null }).click(screen.getByRole('checkbox', { name: /^Phone number/ }));
    await screen.findByText(/^Saved\. The customer is not given your number/);
    const patch = calls.find((c) => c.method === 'PATCH')!;
    expect(JSON.parse(patch.body!)).toEqual({ shows: { phone: false } });
  });

  it.each<[number | string, string]>([
    [100, '100 mi'],
    ['100mi', '100 mi'],
  ])('reads the travel distance %j as "%s" and sends it back as a number of miles', async (radius, shown) => {
    const me = mechanicMe({ homeBaseAirport: 'KAPA', serviceRadius: radius as number });
    const { fetch, calls } = fakeFetch((request) =>
      request.method === 'PATCH' ? new Response(null, { status: 204 }) : dataResponse(me),
    );
    hub({ api: clientFixture(fetch).api, me, page: 'profile' });
    expect(screen.getByText(shown)).toBeInTheDocument();
    const user = userEvent.setup({ delay: null });
    await user.click(screen.getByRole('button', { name: 'Edit' }));
    const distance = screen.getByRole('textbox', { name: 'How far you travel' });
    expect(distance).toHaveValue('100');
    await user.clear(distance);
    await user.type(distance, 'far');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    expect(
      await screen.findByText('Enter the miles you travel as a whole number, such as 100.'),
    ).toBeInTheDocument();
    expect(calls.some((c) => c.method === 'PATCH')).toBe(false);
    await user.clear(distance);
    await user.type(distance, '150 miles');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(calls.some((c) => c.method === 'PATCH')).toBe(true));
    const patch = calls.find((c) => c.method === 'PATCH')!;
    expect(JSON.parse(patch.body!)).toMatchObject({ serviceRadius: 150 });
  });

  it('asks for a reset link once a visit', async () => {
    const { fetch, calls } = fakeFetch(() => dataResponse({ message: 'Check your inbox.' }));
    render(<PasswordReset api={clientFixture(fetch).api} email="mia@example.com" />);
    await userEvent
      .setup({ delay: null })
      .click(screen.getByRole('button', { name: 'Email me a reset link' }));
    await screen.findByText('Check your inbox.');
    expect(screen.queryByRole('button', { name: 'Email me a reset link' })).toBeNull();
    expect(JSON.parse(calls[0]!.body!)).toEqual({ email: 'mia@example.com' });
  });
});

describe('DeleteAccountSection', () => {
  it('says the account was not closed when offline, and wipes the device once it is', async () => {
    let online = false;
    const { fetch } = fakeFetch((request) => {
      if (request.method === 'GET') return dataResponse({ allowed: true });
      return online ? dataResponse({ message: 'Your account is closed.' }) : 'offline';
    });
    const { api, tokens } = clientFixture(fetch);
    const { letGo } = withLastWord(<DeleteAccountSection api={api} />);
    const user = userEvent.setup({ delay: null });
    await user.click(screen.getByRole('button', { name: 'Delete my account…' }));
    await user.type(await screen.findByLabelText('Password'), 'Quorvel-demo-2026!');
    await user.click(screen.getByRole('button', { name: 'Delete my account' }));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'No connection. Your account has not been closed.',
    );
    expect(tokens.get()).not.toBeNull();
    online = true;
    await user.click(screen.getByRole('button', { name: 'Delete my account' }));
    await screen.findByText('Your account is closed.');
    expect(tokens.get()).toBeNull();
    expect(letGo).toHaveBeenCalledTimes(1); // the offline try let go of its hold
    await user.click(screen.getByRole('button', { name: 'Done' }));
    expect(letGo).toHaveBeenCalledTimes(2);
  });
});

describe('AppearanceSettings', () => {
  const deviceIsLight = { value: false };
  const themeLine = () => screen.getByRole('status').textContent;

  it.each([
    ['Dark', false, 'Dark theme on.'],
    ['Light', true, 'Light theme on.'],
    ['Same as this device', true, 'Light theme on, as this device is set.'],
    ['Same as this device', false, 'Dark theme on, as this device is set.'],
  ])('reads out "%s" chosen (the device light: %s) as "%s"', async (label, light, sentence) => {
    deviceIsLight.value = light;
    vi.stubGlobal('matchMedia', () => ({ matches: deviceIsLight.value }));
    try {
      chooseTheme(label === 'Light' ? 'dark' : 'light');
      render(<AppearanceSettings />);
      expect(themeLine()).toBe('');
      await userEvent.click(screen.getByRole('radio', { name: new RegExp(`^${label}`) }));
      expect(themeLine()).toBe(sentence);
    } finally {
      chooseTheme('system');
      vi.unstubAllGlobals();
    }
  });

  it('follows the device while its setting is the choice', async () => {
    deviceIsLight.value = false;
    vi.stubGlobal('matchMedia', () => ({ matches: deviceIsLight.value }));
    try {
      chooseTheme('dark');
      render(<AppearanceSettings />);
      await userEvent.click(screen.getByRole('radio', { name: /^Same as this device/ }));
      expect(themeLine()).toBe('Dark theme on, as this device is set.');
      deviceIsLight.value = true;
      act(() => applyTheme());
      expect(themeLine()).toBe('Light theme on, as this device is set.');
    } finally {
      chooseTheme('system');
      vi.unstubAllGlobals();
    }
  });
});
