import { act, cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as liveActivity from '../../ui/jobs/liveActivity';
import * as external from '../../core/device/openExternal';
import { dataResponse, errorResponse, type FakeAnswer } from '../../../test/fakeFetch';
import { confirmation } from '../../../test/confirmDialog';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import type { Job } from '../../core/api/records/job';
import { JobPage } from './JobPage';
import { shownText } from '../../../test/shownText';

const NOW = Date.parse('2026-12-16T17:00:00.000Z');

function renderPage(routes: RouteAnswers, options: { cached?: Job; mechanic?: boolean } = {}) {
  const { fetch, calls } = routeFetch({
    'GET /jobs/job-1/photos': ok([]),
    'GET /jobs/job-1/incidents': ok([]),
    ...routes,
  });
  const fixture = clientFixture(fetch);
  if (options.cached) fixture.cache.write('job.job-1', options.cached);
  const callbacks = {
    onBack: vi.fn(),
    onCloseOut: vi.fn(),
    onCorrect: vi.fn(),
    onOpenMechanic: vi.fn(),
    onOpenChat: vi.fn(),
  };
  render(
    <JobPage api={fixture.api} id="job-1" viewerIsMechanic={options.mechanic ?? false} {...callbacks} />,
  );
  return { calls, callbacks, ...fixture };
}

const requests = (calls: { method: string; url: string }[], method: string, tail: string) =>
  calls.filter((c) => c.method === method && c.url.endsWith(tail)).length;

describe('JobPage', () => {
  let opened: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    opened = vi.spyOn(external, 'openExternal').mockResolvedValue(undefined);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('shows a cached job at once as stale, then the service copy without the stale line', async () => {
    let answer!: (response: Response) => void;
    const fresh = new Promise<Response>((resolve) => (answer = resolve));
    renderPage(
      { 'GET /jobs/job-1': () => fresh },
      { cached: jobFixture({ viewerRole: 'OPERATOR', issue: 'Cached issue text.' }) },
    );
    expect(screen.getByText('Cached issue text.')).toBeInTheDocument();
    expect(screen.getByText(/^Showing this job as of /)).toBeInTheDocument();
    answer(dataResponse(jobFixture({ viewerRole: 'OPERATOR', issue: 'Fresh issue text.' })));
    expect(await screen.findByText('Fresh issue text.')).toBeInTheDocument();
    expect(screen.queryByText(/^Showing this job as of /)).not.toBeInTheDocument();
  });

  it.each([
    [
      'offline',
      () => 'offline' as const,
      'This job has not been opened on this device, and there is no connection to fetch it.',
    ],
    [
      'refused',
      () => errorResponse(403, 'forbidden', 'This job is not yours to see.'),
      'This job is not yours to see.',
    ],
    ['missing', () => errorResponse(404, 'not_found', 'There is no such job.'), 'There is no such job.'],
  ])('a first load that fails (%s) with nothing cached says why', async (_, failure, text) => {
    renderPage({ 'GET /jobs/job-1': failure });
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Job' })).toBeInTheDocument();
  });

  it.each([
    ['EN_ROUTE', 'On the way', 2],
    ['COMPLETE', 'Complete', 0],
  ] as const)(
    'polls a %s job %i times in ten seconds, and reloads it on focus',
    async (status, shown, polls) => {
      vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
      const { calls } = renderPage({ 'GET /jobs/job-1': ok(jobFixture({ status, viewerRole: 'OPERATOR' })) });
      await screen.findAllByText(shown);
      // The poll starts in an effect after the render; let it start before the time moves on.
      await act(async () => {});
      const first = requests(calls, 'GET', '/jobs/job-1');
      await act(async () => {
        vi.advanceTimersByTime(10_000);
      });
      expect(requests(calls, 'GET', '/jobs/job-1') - first).toBe(polls);
      act(() => {
        window.dispatchEvent(new Event('focus'));
      });
      expect(requests(calls, 'GET', '/jobs/job-1') - first).toBe(polls + 1);
    },
  );

  it('tells the lock screen of the job once, and again only when what it shows changes', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const told = vi.spyOn(liveActivity, 'updateLiveActivity').mockResolvedValue(undefined);
    let status: Job['status'] = 'EN_ROUTE';
    renderPage({ 'GET /jobs/job-1': () => dataResponse(jobFixture({ status, viewerRole: 'OPERATOR' })) });
    await screen.findAllByText('On the way');
    await act(async () => {});
    await act(async () => {
      vi.advanceTimersByTime(10_000);
    });
    expect(told.mock.calls.map(([, job]) => job.status)).toEqual(['EN_ROUTE']);
    status = 'IN_PROGRESS';
    await act(async () => {
      vi.advanceTimersByTime(5_000);
    });
    expect(told.mock.calls.map(([, job]) => job.status)).toEqual(['EN_ROUTE', 'IN_PROGRESS']);
  });

  /** The job page, on fake clocks, while another mechanic has five minutes of first call left. */
  function renderWithOthersFirstCall() {
    vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
    vi.setSystemTime(NOW);
    const until = new Date(NOW + 300_000).toISOString();
    renderPage(
      { 'GET /jobs/job-1': ok(jobFixture({ firstCall: { until, mine: false } })) },
      { mechanic: true },
    );
  }

  it('reads the first-call countdown out once a minute, not every second', async () => {
    renderWithOthersFirstCall();
    await screen.findByRole('button', { name: 'Opens in 5:00' });
    await act(async () => {});
    const spoken = () =>
      screen
        .getAllByRole('status')
        .map((region) => region.textContent)
        .filter((text) => text?.includes('first call'));
    const at = (ms: number) =>
      act(() => {
        vi.advanceTimersByTime(ms);
      });
    at(1_000);
    expect(
      screen.getByText('A nearer mechanic has first call. Open to everyone in 4:59.'),
    ).toBeInTheDocument();
    expect(spoken()).toEqual([]);
    // The button shows every second, its name changes with the spoken steps only.
    expect(shownText(screen.getByRole('button', { name: 'Opens in 5:00' }))).toBe('Opens in 4:59');
    at(59_000);
    expect(spoken()).toEqual(['A nearer mechanic has first call. Open to everyone in 4:00.']);
    expect(shownText(screen.getByRole('button', { name: 'Opens in 4:00' }))).toBe('Opens in 4:00');
    at(1_000);
    expect(
      screen.getByText('A nearer mechanic has first call. Open to everyone in 3:59.'),
    ).toBeInTheDocument();
    expect(spoken()).toEqual(['A nearer mechanic has first call. Open to everyone in 4:00.']);
  });

  it('locks the accept button while another mechanic has first call, and opens it at zero', async () => {
    renderWithOthersFirstCall();
    const button = await screen.findByRole('button', { name: 'Opens in 5:00' });
    expect(button).toBeDisabled();
    expect(
      screen.getByText('A nearer mechanic has first call. Open to everyone in 5:00.'),
    ).toBeInTheDocument();
    // The clocks start in effects after the render; let them run before the time moves on.
    await act(async () => {});
    act(() => {
      vi.advanceTimersByTime(300_500);
    });
    expect(screen.getByRole('button', { name: 'Accept this job' })).toBeEnabled();
  });

  it('asks a candidate beyond the radius first, sends nothing on refusal, and shows the offline text', async () => {
    const user = userEvent.setup();
    const job = jobFixture({ distanceFromYou: { miles: 80, radiusMiles: 50 } });
    const { calls } = renderPage(
      { 'GET /jobs/job-1': ok(job), 'POST /jobs/job-1/acceptance': () => 'offline' },
      { mechanic: true },
    );
    const question = "80 mi away, beyond the 50 mi you said you'd travel. Accept it anyway?";
    const acceptButton = await screen.findByRole('button', { name: 'Accept this job' });
    await user.click(acceptButton);
    await user.click(confirmation(question).no);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(acceptButton).toHaveFocus();
    expect(requests(calls, 'POST', '/acceptance')).toBe(0);
    await user.click(screen.getByRole('button', { name: 'Accept this job' }));
    await user.click(confirmation(question).yes);
    expect(
      await screen.findByText(
        'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.',
      ),
    ).toBeInTheDocument();
    expect(requests(calls, 'POST', '/acceptance')).toBe(1);
  });

  it.each([
    ['https', 'https://pay.example.com/hold/1', true, "Finish on Stripe's page, then come back here."],
    ['plain http', 'http://pay.example.com/hold/1', false, "The card provider's page could not be opened"],
    ['a script address', 'javascript:alert(1)', false, "The card provider's page could not be opened"],
  ])('a card hold answered with %s page opens it only when https', async (_, url, opens, notice) => {
    const user = userEvent.setup();
    const job = jobFixture({ viewerRole: 'OPERATOR', cardHold: { needed: true, amountCents: 60_000 } });
    renderPage({ 'GET /jobs/job-1': ok(job), 'POST /jobs/job-1/card-hold': ok({ url }) });
    expect(
      await screen.findByText(/A \$600(\.00)? hold on your card sends this to mechanics\./),
    ).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Put the hold on my card' }));
    expect(await screen.findByText(new RegExp(notice.replace(/[.?]/g, '\\$&')))).toBeInTheDocument();
    expect(opened).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it('runs one action at a time, shows its failure and reloads the job after it', async () => {
    const user = userEvent.setup();
    const job = jobFixture({ viewerRole: 'OPERATOR', askedStillNeeded: true });
    let release!: () => void;
    const { calls } = renderPage({
      'GET /jobs/job-1': ok(job),
      'POST /jobs/job-1/still-needed': () => new Promise((resolve) => (release = () => resolve('offline'))),
    });
    await user.click(await screen.findByRole('button', { name: 'Keep it open' }));
    expect(screen.getByRole('button', { name: 'Keeping…' })).toHaveAttribute('aria-disabled', 'true');
    const loads = requests(calls, 'GET', '/jobs/job-1');
    release();
    expect(
      await screen.findByText('No connection. This needs one, and nothing was changed.'),
    ).toBeInTheDocument();
    await waitFor(() => expect(requests(calls, 'GET', '/jobs/job-1')).toBe(loads + 1));
  });

  it('opens only https references from the service', async () => {
    const user = userEvent.setup();
    const job = jobFixture({
      viewerRole: 'OPERATOR',
      references: [
        { label: 'Airworthiness directive', url: 'https://example.gov/ad/1' },
        { label: 'Local file', url: 'file:///etc/passwd' },
      ],
    });
    renderPage({ 'GET /jobs/job-1': ok(job) });
    await user.click(await screen.findByText('FAA references'));
    await user.click(screen.getByRole('button', { name: 'Airworthiness directive' }));
    expect(opened).toHaveBeenCalledWith('https://example.gov/ad/1');
    expect(screen.queryByRole('button', { name: 'Local file' })).not.toBeInTheDocument();
    expect(screen.getByText('Local file')).toBeInTheDocument();
  });

  it("shows the operator the mechanic's card, and opens the profile and the chat from it", async () => {
    const user = userEvent.setup();
    const job = jobFixture({
      viewerRole: 'OPERATOR',
      status: 'MATCHED',
      isAssigned: true,
      mechanic: { id: 'm-1', fullName: 'Mia Torres', homeBase: 'KAPA', phone: '3035550142' },
      messages: [],
    });
    const { callbacks } = renderPage({
      'GET /jobs/job-1': ok(job),
      'GET /mechanics/m-1': ok({
        reviewCount: 1,
        avgRating: 4.96,
        isIA: true,
        topRated: false,
        claims: [{ label: 'Rotorcraft', strong: true }],
      }),
    });
    const card = await screen.findByRole('region', { name: 'Your mechanic' });
    expect(await within(card).findByText(/5\.0 · 1 review · IA/)).toBeInTheDocument();
    expect(within(card).getByText('Based at KAPA')).toBeInTheDocument();
    await user.click(within(card).getByRole('button', { name: 'Mia Torres' }));
    expect(callbacks.onOpenMechanic).toHaveBeenCalledWith('m-1');
    await user.click(within(card).getByRole('button', { name: 'Call Mia' }));
    expect(opened).toHaveBeenCalledWith('tel:3035550142');
    await user.click(screen.getByRole('button', { name: /Message Mia Torres/ }));
    expect(callbacks.onOpenChat).toHaveBeenCalledWith('job-1');
  });

  it.each<['OPERATOR' | 'ADMIN' | 'MECHANIC', boolean]>([
    ['OPERATOR', true],
    ['ADMIN', true],
    ['MECHANIC', false],
  ])('the pay and cancel panels for %s: shown %s', async (viewerRole, shown) => {
    const mechanic = { id: 'm-1', fullName: 'Mia Torres', homeBase: 'KAPA', phone: '3035550142' };
    const money = { budgetCents: 50_000, chargeCents: 52_500, paymentStatus: 'UNPAID' as const, mechanic };
    for (const status of ['MATCHED', 'COMPLETE'] as const) {
      renderPage({
        'GET /jobs/job-1': ok(jobFixture({ viewerRole, status, isAssigned: true, reviewed: true, ...money })),
      });
      await screen.findByText('N512QV');
      const action = status === 'MATCHED' ? 'Cancel this job…' : 'Pay $525 by card';
      expect(screen.queryByRole('button', { name: action }) !== null, `${action} on ${status}`).toBe(shown);
      cleanup();
    }
  });

  it('shows one arrival time on the way: the live one, in the tracker and in the arrival card', async () => {
    const mechanic = { id: 'm-1', fullName: 'Mia Torres', homeBase: 'KAPA', phone: '3035550142' };
    const inMinutes = (minutes: number) => new Date(Date.now() + minutes * 60_000).toISOString();
    const told = inMinutes(26);
    const live = inMinutes(8);
    const clock = (iso: string) =>
      new Date(iso).toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
    const job = jobFixture({
      viewerRole: 'OPERATOR',
      status: 'EN_ROUTE',
      isAssigned: true,
      mechanic,
      etaAt: told,
      mechanicPosition: { latitude: 39.6, longitude: -104.85, at: inMinutes(-1), etaAt: live },
    });
    renderPage({ 'GET /jobs/job-1': ok(job) });
    const card = await screen.findByText(/^Arriving in \d+ min/);
    expect(card.closest('.eta')?.querySelector('.eta-when')?.textContent).toContain(clock(live));
    expect(document.querySelector('.tracker')?.textContent).toContain(`Arriving around ${clock(live)}.`);
    expect(document.body.textContent).not.toContain(clock(told));
  });

  it('sends the writes kept while the service was out once a poll of the job succeeds again', async () => {
    let serviceUp = false;
    const posted: string[] = [];
    const { fetch } = routeFetch({
      'GET /jobs/job-1/photos': ok([]),
      'GET /jobs/job-1/incidents': ok([]),
      'GET /jobs/job-1': ok(jobFixture({ viewerRole: 'OPERATOR', status: 'MATCHED', isAssigned: true })),
      'POST /jobs/job-1/messages': (request) => {
        if (!serviceUp) return 'offline';
        posted.push(String(JSON.parse(request.body ?? '{}').body));
        return dataResponse({}, {}, 201);
      },
    });
    const fixture = clientFixture(fetch);
    await fixture.api.sendMessage('job-1', 'Hangar 4, left door');
    expect(await fixture.api.pendingWrites()).toBe(1);
    serviceUp = true;
    render(
      <JobPage
        api={fixture.api}
        id="job-1"
        viewerIsMechanic={false}
        onBack={vi.fn()}
        onCloseOut={vi.fn()}
        onCorrect={vi.fn()}
        onOpenMechanic={vi.fn()}
        onOpenChat={vi.fn()}
      />,
    );
    await waitFor(() => expect(posted).toEqual(['Hangar 4, left door']));
    expect(await fixture.api.pendingWrites()).toBe(0);
  });

  it("shows the operator a photo the mechanic adds while the page is open, with the job's next load", async () => {
    const photos: object[] = [];
    renderPage({
      'GET /jobs/job-1/photos': () => dataResponse([...photos]),
      'GET /jobs/job-1': () =>
        dataResponse(
          jobFixture({ viewerRole: 'OPERATOR', status: 'IN_PROGRESS', isAssigned: true, canAddPhotos: true }),
        ),
    });
    expect(await screen.findByText('No photos yet.')).toBeInTheDocument();
    photos.push({
      id: 'ph-1',
      url: null,
      caption: 'At the aircraft',
      uploadedByName: 'Mia Torres',
      uploadedByRole: 'MECHANIC',
      at: '2026-12-16T16:55:00.000Z',
    });
    act(() => void window.dispatchEvent(new Event('focus')));
    expect(await screen.findByText(/ · At the aircraft$/)).toBeInTheDocument();
  });

  it("gives the assigned mechanic their job's panel beside the next step", async () => {
    renderPage({
      'GET /jobs/job-1': ok(jobFixture({ viewerRole: 'MECHANIC', status: 'MATCHED', isAssigned: true })),
    });
    const panel = await screen.findByRole('region', { name: 'Your job' });
    expect(within(panel).getByRole('group', { name: 'Arriving in' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: "I'm on my way" })).toBeEnabled();
  });
});

describe('JobPage when the service never answers', () => {
  const silent = () => new Promise<FakeAnswer>(() => undefined);
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
  afterEach(() => vi.useRealTimers());

  it('a first load without an answer says so at its limit, offers "Try again", and asks again on the next poll', async () => {
    let answering = false;
    const { calls } = renderPage({
      'GET /jobs/job-1': () => (answering ? ok(jobFixture({ issue: 'Magneto drop.' }))() : silent()),
    });
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    await vi.advanceTimersByTimeAsync(20_000);
    expect(await screen.findByRole('status')).toHaveTextContent(
      'The service did not answer in time. Try again.',
    );
    expect(screen.getByRole('button', { name: 'Try again' })).toBeInTheDocument();
    answering = true;
    await vi.advanceTimersByTimeAsync(5_000);
    expect(await screen.findByText('Magneto drop.')).toBeInTheDocument();
    expect(requests(calls, 'GET', '/jobs/job-1')).toBe(2);
  });

  it('"Try again" on a first load that failed asks again at once', async () => {
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    let answering = false;
    renderPage({
      'GET /jobs/job-1': () => (answering ? ok(jobFixture({ issue: 'Magneto drop.' }))() : 'offline'),
    });
    await user.click(await screen.findByRole('button', { name: 'Try again' }));
    answering = true;
    await user.click(await screen.findByRole('button', { name: 'Try again' }));
    expect(await screen.findByText('Magneto drop.')).toBeInTheDocument();
  });

  it('an action without an answer says it may have gone through, loads the job, and can be run again', async () => {
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    const { calls } = renderPage({
      'GET /jobs/job-1': ok(jobFixture({ viewerRole: 'OPERATOR', askedStillNeeded: true })),
      'POST /jobs/job-1/still-needed': silent,
    });
    await user.click(await screen.findByRole('button', { name: 'Keep it open' }));
    expect(screen.getByRole('button', { name: 'Keeping…' })).toHaveAttribute('aria-disabled', 'true');
    const loadsBefore = requests(calls, 'GET', '/jobs/job-1');
    await vi.advanceTimersByTimeAsync(30_000);
    expect(
      await screen.findByText(
        'The service did not answer in time, so this may have gone through. Check what is shown now before you try again.',
      ),
    ).toBeInTheDocument();
    expect(screen.queryByText(/nothing was changed/)).not.toBeInTheDocument();
    // The job was loaded again before the button was offered again.
    expect(requests(calls, 'GET', '/jobs/job-1')).toBeGreaterThan(loadsBefore);
    expect(screen.getByRole('button', { name: 'Keep it open' })).not.toHaveAttribute('aria-disabled', 'true');
  });
});
