import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, expect, it, vi } from 'vitest';
import { AppRoot } from './AppRoot';
import { loadSignedInFrame } from './frameChunk';
import { clientFixture, meFixture } from '../../test/fixtures';
import { ok, routeFetch } from '../../test/routeFetch';
import type { FakeAnswer } from '../../test/fakeFetch';

beforeAll(async () => {
  await loadSignedInFrame();
});
afterEach(() => vi.useRealTimers());

it('a first account answer that never comes ends in the error line and "Try again" at its limit', async () => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  let silent = true;
  const { fetch } = routeFetch({
    'GET /me': () => (silent ? new Promise<FakeAnswer>(() => undefined) : ok(meFixture())()),
    'GET /jobs': ok([]),
  });
  const { api } = clientFixture(fetch, { token: 'tok-1' });
  render(<AppRoot api={api} />);
  expect(await screen.findByText('Checking your account…')).toBeInTheDocument();
  await vi.advanceTimersByTimeAsync(19_000);
  expect(screen.queryByRole('button', { name: 'Try again' })).toBeNull();

  await vi.advanceTimersByTimeAsync(1_000);
  expect(await screen.findByText('The service did not answer in time. Try again.')).toBeInTheDocument();
  silent = false;
  await userEvent
    .setup({ advanceTimers: vi.advanceTimersByTime })
    .click(screen.getByRole('button', { name: 'Try again' }));
  expect(await screen.findByText('Open jobs')).toBeInTheDocument();
});
