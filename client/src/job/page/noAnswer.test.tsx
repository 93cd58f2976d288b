// The job page when the service never answers: its load and its actions end at their time limits
// in the lines the page already shows for no connection.
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { FakeAnswer } from '../../../test/fakeFetch';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { JobPage } from './JobPage';

const silent = () => new Promise<FakeAnswer>(() => undefined);

function renderPage(routes: RouteAnswers) {
  const { fetch } = routeFetch({
    'GET /jobs/job-1/photos': ok([]),
    'GET /jobs/job-1/incidents': ok([]),
    ...routes,
  });
  const { api } = clientFixture(fetch);
  const go = vi.fn();
  render(
    <JobPage
      api={api}
      id="job-1"
      viewerIsMechanic={false}
      onBack={go}
      onCloseOut={go}
      onCorrect={go}
      onOpenMechanic={go}
      onOpenChat={go}
    />,
  );
}

beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
afterEach(() => vi.useRealTimers());

it('a first load without an answer says so at its limit', async () => {
  renderPage({ 'GET /jobs/job-1': silent });
  expect(screen.getByText('Loading…')).toBeInTheDocument();
  await vi.advanceTimersByTimeAsync(20_000);
  expect(
    await screen.findByText(
      'This job has not been opened on this device, and there is no connection to fetch it.',
    ),
  ).toBeInTheDocument();
});

it('an action without an answer shows its failure at its limit and can be run again', async () => {
  const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
  renderPage({
    'GET /jobs/job-1': ok(jobFixture({ viewerRole: 'OPERATOR', askedStillNeeded: true })),
    'POST /jobs/job-1/still-needed': silent,
  });
  await user.click(await screen.findByRole('button', { name: 'Keep it open' }));
  expect(screen.getByRole('button', { name: 'Keeping…' })).toHaveAttribute('aria-disabled', 'true');
  await vi.advanceTimersByTimeAsync(30_000);
  expect(
    await screen.findByText('No connection. This needs one, and nothing was changed.'),
  ).toBeInTheDocument();
  expect(screen.getByRole('button', { name: 'Keep it open' })).not.toHaveAttribute('aria-disabled', 'true');
});
