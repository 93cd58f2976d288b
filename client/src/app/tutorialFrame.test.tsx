import { beforeEach, describe, expect, it } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AppRoot } from './AppRoot';
import { clientFixture, mechanicMeFixture, meFixture } from '../../test/fixtures';
import { dataResponse, errorResponse, fakeFetch, type FakeHandler } from '../../test/fakeFetch';
import type { Me } from '../core/api/records/account';

function routes(table: Record<string, () => Response>): FakeHandler {
  return (request) => {
    const path = new URL(request.url).pathname.replace('/api/v1', '');
    const key = `${request.method} ${path}`;
    return table[key]?.() ?? errorResponse(404, 'not_found', `No route ${key}`);
  };
}

const unseen = (me: Me): Me => ({ ...me, user: { ...me.user, tutorialSeen: false } });

function frameWith(me: Me) {
  const { fetch, calls } = fakeFetch(
    routes({
      'GET /me': () => dataResponse(me),
      'POST /me/tutorial': () => errorResponse(503, 'internal', 'Down for a moment.'),
      'GET /ladder': () => dataResponse([]),
      'GET /me/cards': () => dataResponse({ enabled: true, cards: [] }),
      'GET /me/two-step': () => dataResponse({ enabled: false }),
    }),
  );
  const { api } = clientFixture(fetch);
  render(<AppRoot api={api} />);
  const tutorialMarks = () =>
    calls.filter((c) => c.method === 'POST' && c.url.endsWith('/me/tutorial')).length;
  return { tutorialMarks };
}

beforeEach(() => localStorage.clear());

describe('the tutorial in the frame', () => {
  it('an operator who has not seen it gets it over home; Skip closes it for good, though the service failed', async () => {
    const { tutorialMarks } = frameWith(unseen(meFixture({ role: 'OPERATOR' })));
    const user = userEvent.setup({ delay: null });
    // The first test here loads the tutorial's chunk cold, slow on a busy machine.
    await user.click(await screen.findByRole('button', { name: 'Skip' }));
    expect(screen.queryByRole('dialog', { name: 'How Quorvel works' })).toBeNull();
    await waitFor(() => expect(tutorialMarks()).toBe(1));
    expect(localStorage.getItem('quorvel.tutorialSeen.operator')).toBe('1');
  });

  it('a mechanic who finishes it with Find a job lands on the setup checklist', async () => {
    frameWith(unseen(mechanicMeFixture({ stripeOn: false })));
    const user = userEvent.setup({ delay: null });
    await screen.findByRole('dialog', { name: 'How Quorvel works for mechanics' });
    for (let i = 0; i < 4; i++) await user.click(screen.getByRole('button', { name: 'Next' }));
    await user.click(screen.getByRole('button', { name: 'Find a job' }));
    expect(await screen.findByRole('heading', { name: 'Get set up', level: 1 })).toBeInTheDocument();
    expect(
      await screen.findByText("You're all set. Jobs near you will reach you as they're posted."),
    ).toBeInTheDocument();
  });

  it('seen on this device but not on the service: not shown, and the service is told at once', async () => {
    localStorage.setItem('quorvel.tutorialSeen.operator', '1');
    const { tutorialMarks } = frameWith(unseen(meFixture({ role: 'OPERATOR' })));
    await waitFor(() => expect(tutorialMarks()).toBeGreaterThan(0));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('a desk user has no tutorial', async () => {
    const { tutorialMarks } = frameWith(unseen(meFixture({ role: 'ADMIN' })));
    await screen.findAllByRole('button', { name: /Account/ });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(tutorialMarks()).toBe(0);
  });
});
