import { describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AppRoot } from './AppRoot';
import { LockScreen } from './LockScreen';
import { clientFixture, meFixture } from '../../../test/fixtures';
import { dataResponse, errorResponse, fakeFetch, type FakeHandler } from '../../../test/fakeFetch';
import { GENERIC_ERROR_TEXT } from '../api/apiError';
import type { Me } from '../api/account';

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
    expect(await screen.findByText('Jobs near you')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Jobs' })).toHaveAttribute('aria-current', 'page');
  });

  it('reports a sign-in that stored no token instead of entering the frame', async () => {
    const { fetch } = fakeFetch(routes({ 'POST /auth/session': () => dataResponse({}) }));
    const { api } = clientFixture(fetch, { token: null });
    render(<AppRoot api={api} />);
    await signInThroughThePage();
    expect(await screen.findByRole('alert')).toHaveTextContent(GENERIC_ERROR_TEXT);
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
    ['ADMIN', ['Desk', 'Your jobs', 'Activity', 'Account'], 'Desk'],
    ['OWNER', ['Desk', 'Your jobs', 'Activity', 'Account'], 'Desk'],
    ['DEVELOPER', ['Your jobs', 'Activity', 'Account'], 'System status'],
    ['MECHANIC', ['Jobs', 'Activity', 'Account'], 'Jobs near you'],
    ['OPERATOR', ['Your jobs', 'Activity', 'Account'], 'Your jobs'],
    ['PILOT', ['Your jobs', 'Activity', 'Account'], 'Your jobs'],
  ])('gives %s the tabs %j and the jobs screen %s', async (role, tabs, title) => {
    const { fetch } = fakeFetch(routes({ 'GET /me': () => dataResponse(meFixture({ role })) }));
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    expect(await screen.findByRole('heading', { name: title })).toBeInTheDocument();
    const nav = screen.getByRole('navigation', { name: 'Sections' });
    expect([...nav.querySelectorAll('button')].map((b) => b.textContent)).toEqual(tabs);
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
