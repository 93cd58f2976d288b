import { beforeAll, describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AppRoot } from './AppRoot';
import { LockScreen } from './LockScreen';
import { loadSignedInFrame } from './frameChunk';
import { clientFixture, mechanicMeFixture, meFixture } from '../../test/fixtures';
import { dataResponse, errorResponse, fakeFetch, type FakeHandler } from '../../test/fakeFetch';
import type { Me } from '../core/api/records/account';
import { deskJobFixture, overviewFixture } from '../../test/fixtures/desk';
import { installFakeMapLibrary } from '../../test/fakeMapLibrary';
import type { QueueRow } from '../core/api/records/desk';

function routes(table: Record<string, () => Response>): FakeHandler {
  return (request) => {
    const path = new URL(request.url).pathname.replace('/api/v1', '');
    const key = `${request.method} ${path}`;
    return table[key]?.() ?? errorResponse(404, 'not_found', `No route ${key}`);
  };
}

async function signInThroughThePage() {
  const user = userEvent.setup({ delay: null });
  await user.type(screen.getByLabelText('Email'), 'mia@example.com');
  await user.type(screen.getByLabelText('Password'), 'correct horse!');
  await user.click(screen.getByRole('button', { name: 'Sign in' }));
  return user;
}

describe('AppRoot', () => {
  // As the boot does once the sign-in page is painted: a sign-in never waits for the frame's chunk.
  beforeAll(async () => {
    await loadSignedInFrame();
  });

  it('signs in, says it is checking the account, then opens the role\u2019s jobs tab', async () => {
    let answerMe: (me: Me) => void = () => {};
    const mePending = new Promise<Me>((resolve) => (answerMe = resolve));
    const { fetch } = fakeFetch(async (request) => {
      if (request.url.endsWith('/auth/session')) return dataResponse({ token: 'tok-1' });
      if (request.url.endsWith('/me')) return dataResponse(await mePending);
      return dataResponse(null);
    });
    const { api } = clientFixture(fetch, { token: null });
    render(<AppRoot api={api} />);
    await signInThroughThePage();
    expect(await screen.findByText('Checking your account…')).toBeInTheDocument();
    answerMe(meFixture({ role: 'MECHANIC' }));
    // The jobs tab's screen is a chunk of its own, slow to load the first time on a busy machine.
    expect(await screen.findByText('Open jobs')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Jobs' })).toHaveAttribute('aria-current', 'page');
    // The new screen takes the focus at its heading, which also names the document.
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'Open jobs' })),
    );
    expect(document.title).toBe('Open jobs · Quorvel');
  });

  it('reports a sign-in that stored no token instead of entering the frame', async () => {
    const { fetch } = fakeFetch(routes({ 'POST /auth/session': () => dataResponse({}) }));
    const { api } = clientFixture(fetch, { token: null });
    render(<AppRoot api={api} />);
    await signInThroughThePage();
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
    expect(screen.queryByText('Checking your account…')).toBeNull();
  });

  it('signs the frame out when its own account request answers 401', async () => {
    const { fetch } = fakeFetch(routes({ 'GET /me': () => errorResponse(401, 'unauthorized', 'Expired.') }));
    const { api, tokens } = clientFixture(fetch, { token: 'tok-old' });
    render(<AppRoot api={api} />);
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(tokens.get()).toBeNull();
  });

  it.each<[string, string[], string]>([
    ['ADMIN', ['Desk', 'Your jobs', 'Activity', 'Account'], 'Dispatch desk'],
    ['OWNER', ['Desk', 'Your jobs', 'Activity', 'Account'], 'Dispatch desk'],
    ['DEVELOPER', ['System status', 'Activity', 'Account'], 'System status'],
    ['MECHANIC', ['Jobs', 'Activity', 'Account'], 'Open jobs'],
    ['OPERATOR', ['Your jobs', 'Activity', 'Account'], 'Your jobs'],
    ['PILOT', ['Your jobs', 'Activity', 'Account'], 'Your jobs'],
  ])('gives %s the tabs %j and the jobs screen %s', async (role, tabs, title) => {
    const { fetch } = fakeFetch(routes({ 'GET /me': () => dataResponse(meFixture({ role })) }));
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    // The desk arrives as a chunk of its own, which takes a moment to load.
    expect(await screen.findByRole('heading', { name: title })).toBeInTheDocument();
    const nav = screen.getByRole('navigation', { name: 'Sections' });
    expect([...nav.querySelectorAll('button')].map((b) => b.textContent)).toEqual(tabs);
  });

  it('opens a desk job from the overview, goes back, and moves between desk sections', async () => {
    const row: QueueRow = {
      id: 'job-1',
      tail: 'N512QV',
      airport: 'KAPA',
      urgency: 'GROUNDED_NOW',
      issue: 'Magneto drop',
      aircraft: 'C172',
      postedAt: '2026-12-16T15:00:00Z',
      status: 'SUBMITTED',
      emailUnconfirmed: false,
      onHold: false,
      mechanicName: null,
      notified: 0,
    };
    const { fetch } = fakeFetch(
      routes({
        'GET /me': () => dataResponse(meFixture({ role: 'ADMIN' })),
        'GET /admin/overview': () =>
          dataResponse(overviewFixture({ queue: { rows: [row], next: null, total: 1 } })),
        'GET /admin/jobs/job-1': () => dataResponse(deskJobFixture()),
        'GET /admin/audit': () => dataResponse({ rows: [], next: null, truncated: false }),
      }),
    );
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    const user = userEvent.setup({ delay: null });
    await user.click(await screen.findByRole('button', { name: 'N512QV' }));
    expect(await screen.findByRole('heading', { name: 'N512QV · KAPA' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Back to Desk' }));
    expect(await screen.findByRole('heading', { name: 'Dispatch desk' })).toBeInTheDocument();
    const deskNav = screen.getAllByRole('navigation', { name: 'Dispatch desk' })[0]!;
    await user.click(within(deskNav).getByRole('button', { name: 'Audit trail' }));
    expect(await screen.findByRole('heading', { name: 'Audit trail' })).toBeInTheDocument();
    expect(
      await screen.findByText(
        'Nothing recorded yet. Entries appear the moment anyone verifies a mechanic, matches a job, or uses the support desk.',
      ),
    ).toBeInTheDocument();
    const auditNav = screen.getAllByRole('navigation', { name: 'Dispatch desk' })[0]!;
    await user.click(within(auditNav).getByRole('button', { name: 'Overview' }));
    expect(await screen.findByRole('heading', { name: 'Dispatch desk' })).toBeInTheDocument();
  });

  it('floats the first-call card over a mechanic on duty; accepting opens the job over home', async () => {
    const until = new Date(Date.now() + 240_000).toISOString();
    const onDuty = mechanicMeFixture();
    const offer = {
      id: 'job-7',
      until,
      tail: 'N7QV',
      airport: 'KAPA',
      aircraft: 'Cessna 172S',
      issue: 'Mag drop.',
      budgetCents: null,
    };
    const { fetch } = fakeFetch(
      routes({
        'GET /me': () => dataResponse(onDuty),
        'GET /me/first-calls': () => dataResponse({ offers: [offer], seconds: 300 }),
        'POST /jobs/job-7/acceptance': () => dataResponse({ message: 'Yours.' }),
      }),
    );
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    const card = await screen.findByRole('alertdialog', { name: 'A job offered to you first' });
    const user = userEvent.setup({ delay: null });
    await user.click(within(card).getByRole('button', { name: 'Accept' }));
    await user.click(screen.getByRole('button', { name: 'Take it' }));
    // The job's screens are a chunk of their own, loaded on first use.
    expect(await screen.findByRole('heading', { name: 'Job' })).toBeInTheDocument();
    expect(screen.queryByRole('alertdialog')).toBeNull();
    vi.restoreAllMocks();
  });

  it('shows the stale-client and missing-name banners', async () => {
    const me = {
      ...meFixture({ role: 'OPERATOR' }),
      client: { standing: 'stale', message: 'Update Quorvel to keep posting.' },
    };
    me.user.nameIncomplete = true;
    const { fetch } = fakeFetch(routes({ 'GET /me': () => dataResponse(me) }));
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    expect(await screen.findByText('Update Quorvel to keep posting.')).toHaveAttribute('role', 'alert');
    expect(
      screen.getByText(
        'Your account has no last name. Add it in Account, Profile, Edit: your full name is needed before you can post a job.',
      ),
    ).toBeInTheDocument();
  });

  it('logs out from the account tab back to the sign-in page, wiping the device', async () => {
    const { fetch } = fakeFetch(
      routes({
        'GET /me': () => dataResponse(meFixture()),
        'DELETE /auth/session': () => new Response(null, { status: 204 }),
      }),
    );
    const { api, storage } = clientFixture(fetch);
    storage.setItem('quorvel.theme', 'dark');
    render(<AppRoot api={api} />);
    const user = userEvent.setup({ delay: null });
    await user.click(await screen.findByRole('button', { name: 'Account' }));
    await user.click(await screen.findByRole('button', { name: 'Log out' }));
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(storage.getItem('quorvel.token')).toBeNull();
    expect(storage.getItem('quorvel.theme')).toBeNull();
  });
});

describe('AppRoot at the end of a session', () => {
  it('lands on a working sign-in page when a job form\u2019s post answers 401', async () => {
    const maps = installFakeMapLibrary();
    try {
      const { fetch, calls } = fakeFetch(
        routes({
          'GET /me': () => dataResponse(meFixture({ role: 'OPERATOR' })),
          'GET /me/jobs': () => dataResponse([]),
          'POST /jobs': () => errorResponse(401, 'unauthorized', 'Sign in again.'),
          'POST /auth/session': () => dataResponse({ token: 'tok-2' }),
        }),
      );
      const { api, tokens } = clientFixture(fetch);
      render(<AppRoot api={api} />);
      const user = userEvent.setup({ delay: null });
      await user.click(await screen.findByRole('button', { name: 'Post an AOG' }));
      const tail = await screen.findByLabelText(/^Tail number/, { selector: 'input' });
      await user.type(tail, 'N512QV');
      await user.type(screen.getByLabelText(/^Contact phone/, { selector: 'input' }), '303 555 0199');
      await user.click(screen.getByRole('button', { name: 'Post to the board' }));
      expect(await screen.findByRole('button', { name: 'Sign in' })).toBeEnabled();
      expect(calls.some((c) => c.method === 'POST' && c.url.endsWith('/jobs'))).toBe(true);
      expect(tokens.get()).toBeNull();
      expect(screen.queryByText('Sign in again.')).toBeNull();
      // The button works: a sign-in enters the frame again.
      await signInThroughThePage();
      expect(await screen.findByRole('button', { name: 'Account' })).toBeInTheDocument();
      expect(tokens.get()).toBe('tok-2');
    } finally {
      maps.restore();
    }
  });

  it('keeps a closed account\u2019s word on the page until Done, then shows the sign-in page', async () => {
    const { fetch } = fakeFetch(
      routes({
        'GET /me': () => dataResponse(meFixture({ role: 'OPERATOR' })),
        'GET /me/jobs': () => dataResponse([]),
        'GET /me/deletion': () => dataResponse({ allowed: true }),
        'POST /me/deletion': () => dataResponse({ message: 'Your account is closed.' }),
      }),
    );
    const { api, tokens } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    const user = userEvent.setup({ delay: null });
    await user.click(await screen.findByRole('button', { name: 'Account' }));
    await user.click(await screen.findByRole('button', { name: /^Delete account/ }));
    await user.click(await screen.findByRole('button', { name: 'Delete my account…' }));
    await user.type(await screen.findByLabelText('Password'), 'Quorvel-demo-2026!');
    await user.click(screen.getByRole('button', { name: 'Delete my account' }));
    await screen.findByText('Your account is closed.');
    expect(tokens.get()).toBeNull();
    expect(screen.queryByRole('button', { name: 'Sign in' })).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Done' }));
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
  });
});

describe('LockScreen', () => {
  it('tries once on showing and again on Unlock, reporting a failure', async () => {
    const verify = vi.fn<() => Promise<boolean>>().mockResolvedValueOnce(false).mockResolvedValueOnce(true);
    const onUnlocked = vi.fn();
    render(<LockScreen onUnlocked={onUnlocked} onSignOut={() => {}} verify={verify} />);
    expect(await screen.findByText('That did not unlock it.')).toBeInTheDocument();
    await userEvent.setup({ delay: null }).click(screen.getByRole('button', { name: 'Unlock' }));
    await waitFor(() => expect(onUnlocked).toHaveBeenCalled());
    expect(verify).toHaveBeenCalledTimes(2);
  });
});

describe('AppRoot drawn before the frame’s chunk has come', () => {
  it('enters the frame at once when the chunk comes before the sign-in, the focus on its heading', async () => {
    // A module graph of its own, in which nothing has fetched the frame's chunk yet.
    vi.resetModules();
    const { AppRoot: FreshAppRoot } = await import('./AppRoot');
    const { loadSignedInFrame: loadFresh } = await import('./frameChunk');
    const { fetch } = fakeFetch(
      routes({
        'POST /auth/session': () => dataResponse({ token: 'tok-1' }),
        'GET /me': () => dataResponse(meFixture({ role: 'MECHANIC' })),
      }),
    );
    const { api } = clientFixture(fetch, { token: null });
    render(<FreshAppRoot api={api} />);
    // As the boot does once the sign-in page is painted.
    await loadFresh();
    await signInThroughThePage();
    expect(await screen.findByText('Open jobs')).toBeInTheDocument();
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'Open jobs' })),
    );
  });
});
