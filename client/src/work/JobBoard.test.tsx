import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Me } from '../core/api/records/account';
import { dataResponse, errorResponse, fakeFetch, type FakeAnswer } from '../../test/fakeFetch';
import { clientFixture, jobListItemFixture as row, mechanicMeFixture } from '../../test/fixtures';
import { deferred } from '../../test/deferred';
import { routeTable } from '../../test/routeTable';
import { installFakeMapLibrary, settleMaps } from '../../test/fakeMapLibrary';
import type { JobListItem } from '../core/api/records/job';
import { LIST_POLL_MS } from '../core/api/polling';
import { JobBoard } from './JobBoard';
import { shownText } from '../../test/shownText';
import { confirmation } from '../../test/confirmDialog';
import { timeAgo } from '../ui/format/time';

// Each card says when its job was posted: how many cards a poll drew is how often this was asked.
vi.mock('../ui/format/time', async (actual) => {
  const real = await actual<typeof import('../ui/format/time')>();
  return { ...real, timeAgo: vi.fn(real.timeAgo) };
});

interface Service {
  board: JobListItem[];
  all?: JobListItem[];
  workChoices?: unknown;
  mine?: JobListItem[];
  me?: Me;
  accept?: () => FakeAnswer;
  boardAnswer?: () => FakeAnswer | Promise<FakeAnswer>;
}

function boardFixture(service: Service) {
  const handler = routeTable({
    'GET /jobs': () =>
      service.boardAnswer?.() ??
      dataResponse(service.board, service.workChoices ? { workChoices: service.workChoices } : {}),
    'GET /jobs?all=1': () =>
      dataResponse(service.all ?? service.board, { workChoices: { applied: false, summary: 'Pistons' } }),
    'GET /me/jobs': () => dataResponse(service.mine ?? []),
    'GET /me': () => dataResponse(service.me ?? mechanicMeFixture()),
    'POST /jobs/job-1/acceptance': () =>
      service.accept?.() ?? dataResponse({ message: 'N512QV is yours. Call the operator.' }),
  });
  const { fetch, calls } = fakeFetch((request) => handler(request));
  const fixture = clientFixture(fetch);
  const onOpen = vi.fn();
  // The frame's ear: the token store tells it when the session ends.
  const onSignedOut = vi.fn();
  fixture.tokens.subscribe(onSignedOut);
  const onOpenWork = vi.fn();
  const view = render(<JobBoard api={fixture.api} onOpen={onOpen} onOpenWork={onOpenWork} />);
  const boardCalls = () =>
    calls.filter((c) => c.method === 'GET' && new URL(c.url).pathname === '/api/v1/jobs');
  return { ...fixture, calls, boardCalls, onOpen, onSignedOut, onOpenWork, view };
}

beforeEach(() => {
  localStorage.setItem('quorvel.boardView', 'list');
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const user = () => userEvent.setup({ delay: null });

const TAKE_N512QV = "Take N512QV at KAPA for $600? The operator is told you're on it.";

/** Presses the first job's accept and answers its question yes. */
async function acceptFirstJob() {
  await user().click(await screen.findByRole('button', { name: 'Accept · $600: N512QV' }));
  await user().click(confirmation(TAKE_N512QV).yes);
}

describe('JobBoard', () => {
  it('lists the open jobs with the duty chip and the accept button', async () => {
    boardFixture({ board: [row(), row({ id: 'job-2', tail: 'N77', budgetCents: null })] });
    expect(await screen.findByRole('button', { name: 'Accept · $600: N512QV' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'Accept: N77' })).toBeEnabled();
    expect(screen.getByRole('heading', { name: 'Open jobs' })).toBeInTheDocument();
    expect(await screen.findByText('On duty')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'List' })).toHaveAttribute('aria-pressed', 'true');
  });

  it('accepts after asking, shows the service\u2019s message and reloads', async () => {
    const { boardCalls, calls } = boardFixture({ board: [row()] });
    await user().click(await screen.findByRole('button', { name: 'Accept · $600: N512QV' }));
    const { no, yes } = confirmation(TAKE_N512QV);
    expect([no, yes].map((button) => button.textContent)).toEqual(['Cancel', 'Take it']);
    expect(calls.some((c) => c.method === 'POST')).toBe(false);
    await user().click(yes);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(await screen.findByText('N512QV is yours. Call the operator.')).toHaveClass('notice');
    await waitFor(() => expect(boardCalls()).toHaveLength(2));
  });

  it('reloads on a conflict and shows the service\u2019s message', async () => {
    const service: Service = {
      board: [row()],
      accept: () => {
        service.board = [];
        return errorResponse(409, 'conflict', 'Another mechanic took this job first.');
      },
    };
    boardFixture(service);
    await acceptFirstJob();
    expect(await screen.findByText('Another mechanic took this job first.')).toBeInTheDocument();
    expect(await screen.findByText('No open jobs right now')).toBeInTheDocument();
  });

  it('tells an offline accept without reloading', async () => {
    const service: Service = { board: [row()], accept: () => 'offline' };
    const { boardCalls } = boardFixture(service);
    await acceptFirstJob();
    expect(
      await screen.findByText(
        'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.',
      ),
    ).toBeInTheDocument();
    expect(boardCalls()).toHaveLength(1);
  });

  it('tells an accept that failed for another reason, and lets the mechanic try again', async () => {
    const { api } = boardFixture({ board: [row()] });
    const failing = deferred<unknown>();
    api.acceptJob = () => failing.promise.then(() => Promise.reject(new TypeError('Network stack gave up')));
    await acceptFirstJob();
    expect(await screen.findByRole('button', { name: 'Accepting…: N512QV' })).toBeDisabled();
    failing.resolve(null);
    expect(await screen.findByText('That did not go through. Try again.')).toHaveClass('notice');
    expect(screen.getByRole('button', { name: 'Accept · $600: N512QV' })).toBeEnabled();
  });

  it('asks with the beyond-radius sentence first; Cancel does nothing', async () => {
    const { calls } = boardFixture({ board: [row({ miles: 140, beyondRadiusMiles: 100 })] });
    const button = await screen.findByRole('button', { name: 'Accept · $600: N512QV' });
    await user().click(button);
    const { no } = confirmation(`140 mi away, beyond the 100 mi you said you'd travel. ${TAKE_N512QV}`);
    await user().click(no);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(button).toHaveFocus();
    expect(calls.some((c) => c.method === 'POST')).toBe(false);
  });

  it('holds the accept buttons once the account shows an unverified certificate', async () => {
    boardFixture({ board: [row()], me: mechanicMeFixture({ verificationStatus: 'PENDING' }) });
    expect(await screen.findByText(/Your certificate is still being checked/)).toBeInTheDocument();
    expect(await screen.findByRole('button', { name: 'Accept · $600: N512QV' })).toBeDisabled();
  });

  it.each([
    ['PENDING', 'Your government ID check is still being reviewed. You can take jobs once it clears.'],
    [
      'UNVERIFIED',
      'Verify your government ID under Account to start taking jobs. It takes a couple of minutes.',
    ],
  ] as const)('asks for the ID check when it is %s', async (idVerification, text) => {
    boardFixture({ board: [row()], me: mechanicMeFixture({ idVerification }) });
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(await screen.findByRole('button', { name: 'Accept · $600: N512QV' })).toBeDisabled();
  });

  it('opens CHOOSE jobs to answer them', async () => {
    const { onOpen } = boardFixture({
      board: [
        row({ id: 'c-1', matchMode: 'CHOOSE' }),
        row({ id: 'c-2', tail: 'N2', matchMode: 'CHOOSE', answered: { quoteCents: 45_000 } }),
        row({ id: 'c-3', tail: 'N3', matchMode: 'CHOOSE', answered: { quoteCents: null } }),
      ],
    });
    await user().click(await screen.findByRole('button', { name: 'Respond: N512QV' }));
    expect(onOpen).toHaveBeenCalledWith('c-1');
    expect(screen.getByRole('button', { name: 'You answered · $450: N2' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'You answered: N3' })).toBeInTheDocument();
  });

  /** A board of one job under another mechanic's first call for `ms` more, on the test's own clock. */
  const heldByAnother = (ms: number) => {
    vi.useFakeTimers({
      now: Date.parse('2026-12-16T17:00:00.000Z'),
      toFake: ['setInterval', 'clearInterval', 'Date'],
    });
    const until = new Date(Date.now() + ms).toISOString();
    boardFixture({ board: [row({ firstCall: { until, mine: false } })] });
  };

  it('counts down another mechanic\u2019s first call and opens the button at zero', async () => {
    heldByAnother(2000);
    const button = await screen.findByRole('button', { name: 'Opens in 0:02: N512QV' });
    expect(button).toBeDisabled();
    expect(
      screen.getByText('A nearer mechanic has first call. Open to everyone in 0:02.'),
    ).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(screen.getByRole('button', { name: 'Accept · $600: N512QV' })).toBeEnabled();
  });

  it('renames the held button and speaks the first-call line only at the countdown\u2019s steps', async () => {
    heldByAnother(59_000);
    const button = await screen.findByRole('button', { name: 'Opens in 0:59: N512QV' });
    const spoken = () =>
      screen
        .queryAllByRole('status')
        .map((region) => region.textContent)
        .filter((text) => text?.includes('first call'));
    const steps: [number, string, string, string[]][] = [
      [1_000, 'Opens in 0:58', 'Opens in 0:59: N512QV', []],
      [
        28_000,
        'Opens in 0:30',
        'Opens in 0:30: N512QV',
        ['A nearer mechanic has first call. Open to everyone in 0:30.'],
      ],
      [
        1_000,
        'Opens in 0:29',
        'Opens in 0:30: N512QV',
        ['A nearer mechanic has first call. Open to everyone in 0:30.'],
      ],
      [
        19_000,
        'Opens in 0:10',
        'Opens in 0:10: N512QV',
        ['A nearer mechanic has first call. Open to everyone in 0:10.'],
      ],
      [10_000, 'Accept · $600', 'Accept · $600: N512QV', []],
    ];
    for (const [ms, shown, name, said] of steps) {
      await act(() => vi.advanceTimersByTimeAsync(ms));
      expect(shownText(button)).toBe(shown);
      expect(button).toHaveAccessibleName(name);
      expect(spoken()).toEqual(said);
    }
  });

  it('shows the chosen-work scope, and drops a late answer for it after Show all jobs', async () => {
    const late = deferred<FakeAnswer>();
    let boardAnswers = 0;
    const service: Service = {
      board: [row()],
      all: [row(), row({ id: 'job-9', tail: 'N99' })],
      workChoices: { applied: true, summary: 'Pistons' },
      boardAnswer: () =>
        ++boardAnswers === 2
          ? late.promise
          : dataResponse(service.board, { workChoices: service.workChoices }),
    };
    const { boardCalls } = boardFixture(service);
    expect(await screen.findByText('Showing the work you chose: Pistons.')).toBeInTheDocument();
    // A reload of the chosen work is under way when the mechanic asks for everything.
    act(() => window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(boardAnswers).toBe(2));
    await user().click(screen.getByRole('button', { name: 'Show all jobs' }));
    expect(await screen.findByText('N99')).toBeInTheDocument();
    expect(screen.getByText('Showing all jobs.')).toBeInTheDocument();
    expect(boardCalls().map((c) => new URL(c.url).search)).toContain('?all=1');
    // The late answer for the chosen work arrives after the answer for every job.
    late.resolve(
      dataResponse([row({ id: 'job-5', tail: 'N55' })], {
        workChoices: { applied: true, summary: 'Pistons' },
      }),
    );
    await act(() => late.promise.then(() => new Promise((resolve) => setTimeout(resolve, 0))));
    expect(screen.queryByText('N55')).toBeNull();
    expect(screen.getByText('N99')).toBeInTheDocument();
    expect(screen.getByText('Showing all jobs.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Back to the work you chose' })).toBeEnabled();
  });

  it('says Loading\u2026 on the scope button until the answer for every job arrives', async () => {
    const all = deferred<FakeAnswer>();
    const handlerBoard: Service = { board: [row()], workChoices: { applied: true, summary: 'Pistons' } };
    const { api } = boardFixture(handlerBoard);
    await screen.findByText('Showing the work you chose: Pistons.');
    const original = api.refreshBoard.bind(api);
    api.refreshBoard = (options) =>
      options?.all ? all.promise.then(() => original(options)) : original(options);
    await user().click(screen.getByRole('button', { name: 'Show all jobs' }));
    expect(screen.getByRole('button', { name: 'Loading…' })).toHaveAttribute('aria-disabled', 'true');
    all.resolve('offline');
    expect(await screen.findByRole('button', { name: 'Back to the work you chose' })).toBeEnabled();
  });

  it('shows the empty chosen-work state with its own Show all jobs', async () => {
    boardFixture({ board: [], workChoices: { applied: true, summary: 'Pistons' } });
    expect(await screen.findByText('No open jobs in the work you chose')).toBeInTheDocument();
    expect(
      screen.getByText(
        'Your board is showing only the work you chose: Pistons. That is your choice, not the whole board. Other jobs may be open.',
      ),
    ).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Show all jobs' })).toHaveLength(2);
  });

  it('tells an off-duty mechanic why the board is empty', async () => {
    boardFixture({ board: [], me: mechanicMeFixture({ isAvailable: false }) });
    expect(
      await screen.findByText(
        'You are off duty. Turn yourself on duty under Account to be told about new jobs.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByText('Off duty')).toBeInTheDocument();
  });

  it('with nothing cached and no connection says so under the offline banner', async () => {
    boardFixture({ board: [], boardAnswer: () => 'offline' });
    expect(await screen.findByText(/^No connection. The app still works/)).toHaveAttribute('role', 'status');
    expect(screen.getByText('Nothing saved on this device yet. Checking…')).toBeInTheDocument();
  });

  it('keeps the last board with the not-updating line after an error', async () => {
    let fail = false;
    boardFixture({
      board: [row()],
      boardAnswer: () =>
        fail ? errorResponse(400, 'invalid_request', 'The board is resting.') : dataResponse([row()]),
    });
    await screen.findByText('N512QV');
    fail = true;
    act(() => window.dispatchEvent(new Event('focus')));
    expect(
      await screen.findByText(
        'The board is not updating. The board is resting. You are seeing what this device already knows.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByText('N512QV')).toBeInTheDocument();
  });

  it('polls while the browser believes it is offline, its word only a hint for the banner', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const service: Service = { board: [row()] };
    const { boardCalls } = boardFixture(service);
    await screen.findByText('N512QV');
    expect(screen.queryByText(/^No connection/)).toBeNull();
    act(() => window.dispatchEvent(new Event('offline')));
    expect(screen.getByText(/^No connection/)).toBeInTheDocument();
    service.board = [row(), row({ id: 'job-2', tail: 'N77' })];
    await act(() => vi.advanceTimersByTimeAsync(LIST_POLL_MS));
    expect(await screen.findByText('N77')).toBeInTheDocument();
    expect(boardCalls()).toHaveLength(2);
    act(() => window.dispatchEvent(new Event('online')));
    await waitFor(() => expect(screen.queryByText(/^No connection/)).toBeNull());
  });

  it('signs out on a 401', async () => {
    const { onSignedOut } = boardFixture({
      board: [],
      boardAnswer: () => errorResponse(401, 'unauthorized', 'Gone.'),
    });
    await waitFor(() => expect(onSignedOut).toHaveBeenCalled());
  });

  it('puts the own active jobs beside the board and the finished ones under it', async () => {
    boardFixture({
      board: [row()],
      mine: [
        row({ id: 'm-1', tail: 'N1', status: 'EN_ROUTE' }),
        row({ id: 'm-2', tail: 'N2', status: 'COMPLETE', finishedAt: '2026-12-15T17:00:00.000Z' }),
      ],
    });
    const side = (await screen.findByRole('heading', { name: 'Your jobs 1' })).closest('aside');
    expect(side).toHaveClass('home-side');
    expect(within(side!).getByText('N1')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Open board 1' })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Finished 1' })).toBeInTheDocument();
  });

  it('tells queued writes the flush dropped, and counts those still waiting', async () => {
    const { api } = boardFixture({ board: [] });
    api.flushQueue = async () => ({ sent: [], dropped: ['a', 'b'], failed: null }) as never;
    api.pendingWrites = async () => 1;
    act(() => window.dispatchEvent(new Event('online')));
    expect(
      await screen.findByText('2 messages waited too long to send and were discarded.'),
    ).toBeInTheDocument();
    expect(screen.getByText('1 message waiting to send.')).toBeInTheDocument();
  });

  it('narrows the list to the chosen airport on the map; List shows every row again', async () => {
    localStorage.removeItem('quorvel.boardView');
    const fake = installFakeMapLibrary();
    try {
      boardFixture({
        board: [
          row(),
          row({ id: 'job-2', tail: 'N2', airport: 'KBJC', lat: 39.9, lng: -105.1 }),
          row({ id: 'job-3', tail: 'N3' }),
        ],
      });
      await screen.findByText('N2');
      await settleMaps();
      const region = screen.getByText('Tap an airport to see only its jobs.');
      expect(region).toHaveAttribute('role', 'status');
      fireEvent.click(await screen.findByRole('button', { name: 'KAPA: 2 open jobs, one grounded now' }));
      // The same region, there before the pin was chosen, now says what the list shows.
      expect(region).toHaveTextContent(/^2 jobs at KAPA\.$/);
      expect(screen.getByRole('button', { name: 'Show all 3' })).toBeInTheDocument();
      expect(screen.queryByText('N2')).toBeNull();
      fireEvent.click(screen.getByRole('button', { name: 'List' }));
      expect(screen.getByText('N2')).toBeInTheDocument();
      expect(localStorage.getItem('quorvel.boardView')).toBe('list');
    } finally {
      fake.restore();
    }
  });
});

describe('JobBoard at length', () => {
  const jobs = (count: number, from = 1) =>
    Array.from({ length: count }, (_, i) => row({ id: `job-${from + i}`, tail: `N${from + i}` }));
  const poll = () => act(() => vi.advanceTimersByTimeAsync(LIST_POLL_MS));

  it('draws nothing for a poll that changed nothing, and only the changed card for one that did', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const service: Service = { board: jobs(3) };
    const { boardCalls } = boardFixture(service);
    await screen.findByText('N3');
    vi.mocked(timeAgo).mockClear();

    service.board = jobs(3);
    await poll();
    expect(boardCalls()).toHaveLength(2);
    expect(timeAgo).not.toHaveBeenCalled();

    service.board = [...jobs(2), row({ id: 'job-3', tail: 'N3', issue: 'Now the nose strut too.' })];
    await poll();
    expect(await screen.findByText('Now the nose strut too.')).toBeInTheDocument();
    expect(timeAgo).toHaveBeenCalledTimes(1);
  });

  it('keeps the focus on the card the user is on across a poll, also when jobs come and go above it', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const service: Service = { board: jobs(3) };
    boardFixture(service);
    const n3 = await screen.findByRole('button', { name: 'N3' });
    n3.focus();
    service.board = [
      row({ id: 'job-9', tail: 'N9' }),
      ...jobs(1, 2),
      row({ id: 'job-3', tail: 'N3', issue: 'Worse.' }),
    ];
    await poll();
    await screen.findByText('N9');
    expect(screen.getByRole('button', { name: 'N3' })).toHaveFocus();
    expect(screen.getByText('Worse.')).toBeInTheDocument();
  });

  it.each([
    ['the next card', ['job-1', 'job-3'], 'N3'],
    ['the card before when it was the last', ['job-1', 'job-2'], 'N2'],
  ])('moves the focus from a card that left the board to %s, and says so politely', async (_, left, next) => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const service: Service = { board: jobs(3) };
    boardFixture(service);
    const taken = left.includes('job-2') ? 'N3' : 'N2';
    (await screen.findByRole('button', { name: taken })).focus();
    service.board = jobs(3).filter((job) => left.includes(job.id));
    await poll();
    await waitFor(() => expect(screen.queryByRole('button', { name: taken })).toBeNull());
    await waitFor(() => expect(screen.getByRole('button', { name: next })).toHaveFocus());
    expect(screen.getByText(`${taken} is no longer on the board.`)).toHaveAttribute('role', 'status');
  });

  it('moves the focus to the heading when the last card leaves the board', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const service: Service = { board: jobs(1) };
    boardFixture(service);
    (await screen.findByRole('button', { name: 'N1' })).focus();
    service.board = [];
    await poll();
    await waitFor(() => expect(screen.getByRole('heading', { level: 1, name: 'Open jobs' })).toHaveFocus());
    expect(screen.getByText('N1 is no longer on the board.')).toHaveAttribute('role', 'status');
  });

  it('keeps the focused card drawn, in its place, when the board scrolls far from it', async () => {
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(200);
    boardFixture({ board: jobs(500) });
    const n2 = await screen.findByRole('button', { name: 'N2' });
    n2.focus();
    const cards = () => within(screen.getByRole('list')).getAllByRole('listitem');
    Object.defineProperty(window, 'scrollY', { value: 400 * 200, configurable: true });
    try {
      act(() => window.dispatchEvent(new Event('scroll')));
      await waitFor(() => expect(screen.queryByText('N1')).toBeNull());
      expect(n2).toHaveFocus();
      const places = cards().map((card) => Number(card.getAttribute('aria-posinset')));
      expect(places[0]).toBe(2);
      expect(places[1]).toBeGreaterThan(300);
      expect(places.length).toBeLessThan(20);
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
    }
  });

  it('draws only the cards on screen of a long board, each telling its place in the whole list', async () => {
    // Every card stands 200 pixels high, from the top of a page the window shows 768 pixels of.
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(200);
    boardFixture({ board: jobs(500) });
    await screen.findByText('N1');
    const cards = () => within(screen.getByRole('list')).getAllByRole('listitem');
    expect(cards().length).toBeLessThan(20);
    expect(cards()[0]).toHaveAttribute('aria-posinset', '1');
    expect(cards()[0]).toHaveAttribute('aria-setsize', '500');

    Object.defineProperty(window, 'scrollY', { value: 400 * 200, configurable: true });
    try {
      act(() => window.dispatchEvent(new Event('scroll')));
      await waitFor(() => expect(screen.queryByText('N1')).toBeNull());
      const shown = cards();
      expect(shown.length).toBeLessThan(20);
      // Cards from far down the list, in order, each with its own place in the whole of it.
      const places = shown.map((card) => Number(card.getAttribute('aria-posinset')));
      expect(places[0]).toBeGreaterThan(300);
      expect(places).toEqual(places.map((_, i) => places[0] + i));
      expect(shown.map((card) => within(card).getAllByRole('button')[0].textContent)).toEqual(
        places.map((place) => `N${place}`),
      );
      expect(shown.every((card) => card.getAttribute('aria-setsize') === '500')).toBe(true);
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
    }
  });
});
