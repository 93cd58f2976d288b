import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { dataResponse, errorResponse, fakeFetch } from '../../test/fakeFetch';
import { clientFixture, meFixture } from '../../test/fixtures';
import { AppRoot } from './AppRoot';

const OPERATOR = meFixture({ role: 'OPERATOR', email: 'omar@example.com' });

describe('the end of a session', () => {
  it('after the service refuses the token, the sign-in page says the session ended and takes the focus there', async () => {
    const { fetch } = fakeFetch(() => errorResponse(401, 'unauthorized', 'Sign in again.'));
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    // The frame asks for the account, and the service no longer knows the token.
    const notice = await screen.findByText('Your session ended. Sign in again to carry on.');
    // A plain line in a live region: focused, it is read as its words.
    expect(notice).not.toHaveAttribute('role');
    expect(notice.parentElement).toHaveAttribute('role', 'status');
    expect(screen.getByRole('heading', { name: 'Quorvel' })).toBeInTheDocument();
    await waitFor(() => expect(document.title).toBe('Sign in · Quorvel'));
    await waitFor(() => expect(document.activeElement).toBe(notice));
  });

  it('after a sign-out the sign-in page says nothing of a session ending, and signing in again drops the line', async () => {
    const { fetch } = fakeFetch((request) =>
      request.url.endsWith('/auth/session') ? dataResponse({ token: 'tok-2' }) : dataResponse(null),
    );
    const { api, tokens } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    act(() => tokens.set(null));
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(screen.queryByText('Your session ended. Sign in again to carry on.')).toBeNull();
  });

  it('the line goes once the user has signed in again', async () => {
    let refuse = true;
    const { fetch } = fakeFetch((request) => {
      if (request.url.endsWith('/auth/session')) return dataResponse({ token: 'tok-2' });
      if (request.url.endsWith('/me')) return dataResponse(OPERATOR);
      return refuse ? errorResponse(401, 'unauthorized', 'Sign in again.') : dataResponse([]);
    });
    const { api, tokens } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    await screen.findByText('Your session ended. Sign in again to carry on.');
    refuse = false;
    const user = userEvent.setup({ delay: null });
    await user.type(screen.getByLabelText('Email'), 'omar@example.com');
    await user.type(screen.getByLabelText('Password'), 'correct horse!');
    await user.click(screen.getByRole('button', { name: 'Sign in' }));
    expect(await screen.findByRole('heading', { name: 'Your jobs' })).toBeInTheDocument();
    act(() => tokens.set(null));
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(screen.queryByText('Your session ended. Sign in again to carry on.')).toBeNull();
  });
});

describe('the first answer about the account', () => {
  it.each([
    ['the connection is cut', () => 'offline' as const, 'No connection. Your account needs one to load.'],
    [
      'the service fails',
      () => errorResponse(503, 'unavailable', 'The service is restarting. Try again in a minute.'),
      'The service is restarting. Try again in a minute.',
    ],
  ])(
    'when %s, says so under "Checking your account…" and asks again on "Try again"',
    async (_case, failure, line) => {
      let fail = true;
      const { fetch } = fakeFetch((request) => {
        if (request.url.endsWith('/me')) return fail ? failure() : dataResponse(OPERATOR);
        return dataResponse([]);
      });
      const { api } = clientFixture(fetch);
      render(<AppRoot api={api} />);
      expect(await screen.findByRole('alert')).toHaveTextContent(line);
      expect(screen.getByText('Checking your account…')).toBeInTheDocument();
      fail = false;
      await userEvent.setup({ delay: null }).click(screen.getByRole('button', { name: 'Try again' }));
      expect(await screen.findByRole('heading', { name: 'Your jobs' })).toBeInTheDocument();
      expect(screen.queryByText('Checking your account…')).toBeNull();
    },
  );

  it('asks again by itself when the connection returns', async () => {
    let fail = true;
    const { fetch } = fakeFetch((request) => {
      if (request.url.endsWith('/me')) return fail ? 'offline' : dataResponse(OPERATOR);
      return dataResponse([]);
    });
    const { api } = clientFixture(fetch);
    render(<AppRoot api={api} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'No connection. Your account needs one to load.',
    );
    fail = false;
    act(() => void window.dispatchEvent(new Event('online')));
    expect(await screen.findByRole('heading', { name: 'Your jobs' })).toBeInTheDocument();
  });
});
