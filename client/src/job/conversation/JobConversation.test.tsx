import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { dataResponse, errorResponse } from '../../../test/fakeFetch';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import type { ChatMessage } from '../../core/api/records/job';
import type { JobChat } from '../../core/api/records/job';
import { JobConversation } from './JobConversation';
import { timeAgo } from '../../ui/format/time';
import { CHAT_POLL_MS } from './chatTypes';
import { useWindowedGrid } from '../../ui/useWindowedGrid';

// The thread draws through the windowed grid: a thread drawn again asks it again.
vi.mock('../../ui/useWindowedGrid', async (actual) => {
  const real = await actual<typeof import('../../ui/useWindowedGrid')>();
  return { ...real, useWindowedGrid: vi.fn(real.useWindowedGrid) };
});
// Each bubble says when it was written: how many bubbles a poll drew is how often this was asked.
vi.mock('../../ui/format/time', async (actual) => {
  const real = await actual<typeof import('../../ui/format/time')>();
  return { ...real, timeAgo: vi.fn(real.timeAgo) };
});

function chatFixture(fields: Partial<JobChat> = {}): JobChat {
  return {
    viewerRole: 'OPERATOR',
    tail: 'N512QV',
    airport: 'KAPA',
    status: 'MATCHED',
    mechanic: { name: 'Mia Torres' },
    operatorName: 'Omar Operator',
    seen: null,
    notice: 'Dispatch can read this conversation.',
    messages: [],
    open: true,
    closedNote: null,
    ...fields,
  };
}

const message = (id: string, fields: Partial<ChatMessage> = {}): ChatMessage => ({
  id,
  senderRole: 'MECHANIC',
  senderName: 'Mia Torres',
  body: `Message ${id}`,
  at: '2026-12-16T17:00:00.000Z',
  mine: false,
  ...fields,
});

function renderChat(routes: RouteAnswers, fixture = clientFixture(routeFetch(routes).fetch)) {
  const view = render(<JobConversation api={fixture.api} jobId="job-1" onBack={() => {}} />);
  return { ...fixture, ...view };
}

/** A service whose thread grows with every message it accepts, and that can go offline. */
function service() {
  const state = { online: true, refuse: false, sendDown: false, thread: [] as ChatMessage[] };
  const { fetch, calls } = routeFetch({
    'GET /jobs/job-1/chat': () =>
      state.online ? dataResponse(chatFixture({ messages: [...state.thread] })) : 'offline',
    'GET /jobs/job-1': () => dataResponse(jobFixture()),
    'POST /jobs/job-1/messages': (request) => {
      if (!state.online) return 'offline';
      if (state.refuse) return errorResponse(422, 'invalid_request', 'The conversation is closed.');
      if (state.sendDown) return errorResponse(503, 'unavailable', 'Try again shortly.');
      const body = String(JSON.parse(request.body ?? '{}').body);
      state.thread.push(message(`m${state.thread.length}`, { body, mine: true, senderRole: 'OPERATOR' }));
      return dataResponse({}, {}, 201);
    },
  });
  return { state, fetch, calls };
}

async function goOnline() {
  await act(async () => {
    window.dispatchEvent(new Event('online'));
  });
}

describe('JobConversation', () => {
  it('sends the trimmed text, and cannot send spaces only', async () => {
    const user = userEvent.setup();
    const { state, fetch } = service();
    renderChat({}, clientFixture(fetch));
    const input = await screen.findByRole('textbox', { name: 'Write a message' });
    await user.type(input, '   ');
    // Send stays in the tab order and says why it waits; a press sends nothing.
    const waiting = screen.getByRole('button', { name: 'Send' });
    expect(waiting).toHaveAttribute('aria-disabled', 'true');
    expect(waiting).toHaveAccessibleDescription('Write a message to send it.');
    await user.click(waiting);
    expect(state.thread).toEqual([]);
    await user.type(input, ' Parked at the east ramp  {Enter}');
    expect(await screen.findByText('Parked at the east ramp')).toBeInTheDocument();
    expect(state.thread.map((m) => m.body)).toEqual(['Parked at the east ramp']);
    expect(input).toHaveValue('');
    // Sent with the button, the focus comes back to the field rather than falling to the page.
    await user.type(input, 'Fuel is on its way');
    await user.click(screen.getByRole('button', { name: 'Send' }));
    expect(await screen.findByText('Fuel is on its way')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Send' })).toHaveAttribute('aria-disabled', 'true');
    expect(document.activeElement).toBe(input);
  });

  it('keeps a pasted message whole and refuses it beyond 2,000 characters, saying so', async () => {
    const user = userEvent.setup();
    const { state, fetch } = service();
    renderChat({}, clientFixture(fetch));
    const input = await screen.findByRole('textbox', { name: 'Write a message' });
    await user.click(input);
    await user.paste('m'.repeat(2_003));
    expect(input).toHaveValue('m'.repeat(2_003));
    expect(screen.getByRole('alert')).toHaveTextContent(
      '3 characters over the limit of 2,000. Shorten it to send.',
    );
    const tooLong = screen.getByRole('button', { name: 'Send' });
    expect(tooLong).toHaveAttribute('aria-disabled', 'true');
    expect(tooLong).toHaveAccessibleDescription('3 characters over the limit of 2,000. Shorten it to send.');
    await user.click(tooLong);
    await user.type(input, '{Enter}');
    expect(state.thread).toEqual([]);
    await user.type(input, '{Backspace}{Backspace}{Backspace}');
    expect(screen.getByText('0 characters left of 2,000.')).toBeInTheDocument();
    await user.type(input, '{Enter}');
    await waitFor(() => expect(state.thread.map((m) => m.body.length)).toEqual([2_000]));
  });

  it('queues a message written offline, shows it waiting, and sends it when the connection returns', async () => {
    const user = userEvent.setup();
    const { state, fetch } = service();
    const fixture = clientFixture(fetch);
    fixture.cache.write('job.job-1', jobFixture());
    renderChat({}, fixture);
    const input = await screen.findByRole('textbox', { name: 'Write a message' });
    state.online = false;
    await user.type(input, 'Be there at noon{Enter}');
    const bubble = (await screen.findByText('Be there at noon')).closest('li')!;
    expect(bubble).toHaveClass('pending');
    expect(within(bubble).getByText('Waiting to send')).toBeInTheDocument();
    expect(screen.getByText('No connection. This will send when you are back.')).toBeInTheDocument();
    expect(input).toHaveValue('');
    expect(fixture.api.cachedJob('job-1')?.data.messages?.at(-1)).toMatchObject({
      body: 'Be there at noon',
      pending: true,
    });

    state.online = true;
    await goOnline();
    const delivered = (await screen.findByText('Be there at noon')).closest('li')!;
    expect(delivered).not.toHaveClass('pending');
    expect(screen.queryByText('Waiting to send')).not.toBeInTheDocument();
    expect(state.thread).toHaveLength(1);
  });

  it('keeps showing a queued message as waiting when the screen is opened again', async () => {
    const user = userEvent.setup();
    const { state, fetch } = service();
    const fixture = clientFixture(fetch);
    const first = renderChat({}, fixture);
    await screen.findByRole('textbox', { name: 'Write a message' });
    state.online = false;
    await user.type(screen.getByRole('textbox', { name: 'Write a message' }), 'Still coming{Enter}');
    await screen.findByText('Waiting to send');
    first.unmount();
    // The thread loads again, but the service cannot take messages yet: the queue still holds it.
    state.online = true;
    state.sendDown = true;
    renderChat({}, fixture);
    expect(await screen.findByText('Still coming')).toBeInTheDocument();
    expect(screen.getByText('Waiting to send')).toBeInTheDocument();
    expect(state.thread).toEqual([]);
  });

  it('sends what waits, in order, with the next good poll when the service is back and the network never went', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      const user = userEvent.setup();
      const { state, fetch, calls } = service();
      renderChat({}, clientFixture(fetch));
      const input = await screen.findByRole('textbox', { name: 'Write a message' });
      // The service is out; the device keeps its network, so no "online" event ever comes.
      state.online = false;
      await user.type(input, 'First{Enter}');
      await screen.findByText('No connection. This will send when you are back.');
      await user.type(input, 'Second{Enter}');
      await waitFor(() => expect(screen.getAllByText('Waiting to send')).toHaveLength(2));
      await act(() => vi.advanceTimersByTimeAsync(4_000));
      expect(screen.getAllByText('Waiting to send')).toHaveLength(2);

      state.online = true;
      await act(() => vi.advanceTimersByTimeAsync(4_000));
      await waitFor(() => expect(state.thread.map((m) => m.body)).toEqual(['First', 'Second']));
      await waitFor(() => expect(screen.queryByText('Waiting to send')).toBeNull());
      expect(screen.queryByText('No connection. This will send when you are back.')).toBeNull();
      // Each message is replayed with the idempotency key of its first try, one key each.
      const keys = calls
        .filter((c) => c.method === 'POST')
        .map((c) => c.headers.find(([name]) => name.toLowerCase() === 'idempotency-key')?.[1]);
      expect(keys).toHaveLength(4);
      expect(keys.slice(2)).toEqual(keys.slice(0, 2));
      expect(new Set(keys).size).toBe(2);
    } finally {
      vi.useRealTimers();
    }
  });

  it('shows a queued message that the service refuses on replay as not sent', async () => {
    const user = userEvent.setup();
    const { state, fetch } = service();
    renderChat({}, clientFixture(fetch));
    await screen.findByRole('textbox', { name: 'Write a message' });
    state.online = false;
    await user.type(screen.getByRole('textbox', { name: 'Write a message' }), 'Too late{Enter}');
    await screen.findByText('Waiting to send');
    state.online = true;
    state.refuse = true;
    await goOnline();
    const bubble = (await screen.findByText('Not sent')).closest('li')!;
    expect(bubble).toHaveTextContent('Too late');
    expect(screen.queryByText('Waiting to send')).not.toBeInTheDocument();
  });

  it('marks only the last own delivered message the other side has read as seen', async () => {
    const messages = [
      message('a', { mine: true, senderRole: 'OPERATOR', at: '2026-12-16T16:50:00.000Z' }),
      message('b', { mine: true, senderRole: 'OPERATOR', at: '2026-12-16T17:00:00.000Z' }),
    ];
    renderChat({
      'GET /jobs/job-1/chat': ok(chatFixture({ messages, seen: { mechanic: '2026-12-16T17:05:00.000Z' } })),
    });
    const last = (await screen.findByText('Message b')).closest('li')!;
    expect(last).toHaveTextContent('· Seen');
    expect(screen.getByText('Message a').closest('li')).not.toHaveTextContent('Seen');
  });

  it('says there is no conversation before a mechanic is chosen, with no composer', async () => {
    renderChat({ 'GET /jobs/job-1/chat': () => errorResponse(404, 'not_found', 'No chat.') });
    expect(
      await screen.findByText('There is no conversation until a mechanic is chosen.'),
    ).toBeInTheDocument();
    expect(screen.queryByRole('textbox')).not.toBeInTheDocument();
  });

  it("shows dispatch the tail's chat, both names, the fixed notice and its placeholder", async () => {
    const messages = [message('d', { senderRole: 'ADMIN', senderName: 'Ada Admin' })];
    renderChat({ 'GET /jobs/job-1/chat': ok(chatFixture({ viewerRole: 'ADMIN', messages })) });
    expect(await screen.findByRole('heading', { name: 'N512QV chat' })).toBeInTheDocument();
    expect(screen.getByText('Omar Operator and Mia Torres')).toBeInTheDocument();
    expect(screen.getByText(/You are reading as dispatch\./)).toBeInTheDocument();
    expect(screen.getByText('Ada Admin · Dispatch')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('Write as dispatch')).toBeInTheDocument();
  });

  it('a closed thread keeps its messages and has no composer', async () => {
    renderChat({ 'GET /jobs/job-1/chat': ok(chatFixture({ open: false, messages: [message('x')] })) });
    expect(
      await screen.findByText('This job is closed. The conversation stays here to read.'),
    ).toBeInTheDocument();
    expect(screen.getByText('Message x')).toBeInTheDocument();
    expect(screen.queryByRole('textbox')).not.toBeInTheDocument();
  });
});

describe('JobConversation at length', () => {
  const thread = (count: number) => Array.from({ length: count }, (_, i) => message(`m${i + 1}`));

  it('opens a long thread at its end, drawing only what is on screen, each message with its place', async () => {
    // Every bubble stands 72 pixels high; the window shows 768 of a page as tall as the thread.
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(72);
    vi.spyOn(document.documentElement, 'scrollHeight', 'get').mockReturnValue(2_000 * 72 + 400);
    const scrolled = vi.spyOn(window, 'scrollTo').mockImplementation((...args: unknown[]) => {
      const to = typeof args[0] === 'object' ? (args[0] as ScrollToOptions).top : (args[1] as number);
      Object.defineProperty(window, 'scrollY', { value: to ?? 0, configurable: true });
      window.dispatchEvent(new Event('scroll'));
    });
    try {
      renderChat({ 'GET /jobs/job-1/chat': ok(chatFixture({ messages: thread(2_000) })) });
      expect(await screen.findByText('Message m2000')).toBeInTheDocument();
      expect(scrolled).toHaveBeenCalled();
      const shown = within(screen.getByRole('list', { name: 'Messages' })).getAllByRole('listitem');
      expect(shown.length).toBeLessThan(40);
      expect(screen.queryByText('Message m1')).toBeNull();
      expect(shown[shown.length - 1]).toHaveAttribute('aria-posinset', '2000');
      expect(shown.every((bubble) => bubble.getAttribute('aria-setsize') === '2000')).toBe(true);
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
      vi.restoreAllMocks();
    }
  });

  it('draws nothing for a poll that brought nothing, one bubble for a new message, and reads out only that', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      const state: { messages: ChatMessage[]; seen: JobChat['seen']; reads: number } = {
        messages: thread(5),
        seen: null,
        reads: 0,
      };
      renderChat({
        'GET /jobs/job-1/chat': () => {
          state.reads += 1;
          return dataResponse(chatFixture({ messages: [...state.messages], seen: state.seen }));
        },
      });
      await screen.findByText('Message m5');
      // Nothing of the thread as it opened is read out.
      const live = document.querySelector<HTMLElement>('[aria-live="polite"]')!;
      expect(live).toBeEmptyDOMElement();
      vi.mocked(timeAgo).mockClear();

      await act(() => vi.advanceTimersByTimeAsync(CHAT_POLL_MS));
      expect(timeAgo).not.toHaveBeenCalled();

      // Reading marks the thread seen: the next answer carries the reader's own new seen time, and
      // still the thread is not drawn again.
      vi.mocked(useWindowedGrid).mockClear();
      state.seen = { operator: '2026-12-16T18:00:00.000Z', mechanic: null };
      await act(() => vi.advanceTimersByTimeAsync(CHAT_POLL_MS));
      expect(state.reads).toBe(3);
      expect(useWindowedGrid).not.toHaveBeenCalled();
      expect(timeAgo).not.toHaveBeenCalled();

      state.messages = [...thread(5), message('m6', { body: 'Wheels up at four.' })];
      await act(() => vi.advanceTimersByTimeAsync(CHAT_POLL_MS));
      expect(await screen.findByText('Wheels up at four.')).toBeInTheDocument();
      // Only the new bubble is drawn, in the list that is read out.
      expect(timeAgo).toHaveBeenCalledTimes(1);
      expect(within(live).getByText('Wheels up at four.')).toBeInTheDocument();
      expect(within(live).getAllByRole('listitem')).toHaveLength(1);
    } finally {
      vi.useRealTimers();
    }
  });

  /** A page as tall as the thread, whose window's scrolls are recorded and done. */
  function tallPage(messages: number) {
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(72);
    vi.spyOn(document.documentElement, 'scrollHeight', 'get').mockReturnValue(messages * 72 + 400);
    const scrollTo = (top: number) => {
      Object.defineProperty(window, 'scrollY', { value: top, configurable: true });
      window.dispatchEvent(new Event('scroll'));
    };
    const moved = vi.spyOn(window, 'scrollTo').mockImplementation((...args: unknown[]) => {
      const to = typeof args[0] === 'object' ? (args[0] as ScrollToOptions).top : (args[1] as number);
      scrollTo(to ?? 0);
    });
    window.scrollBy = vi.fn();
    return { moved, readUp: () => act(() => scrollTo(1_000)) };
  }

  it('keeps the place of a reader further up when a message comes, says "New message", and goes there on request', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const user = userEvent.setup();
    try {
      const state = { messages: thread(300) };
      const { moved, readUp } = tallPage(300);
      renderChat({
        'GET /jobs/job-1/chat': () => dataResponse(chatFixture({ messages: [...state.messages] })),
      });
      await screen.findByText('Message m300');
      await readUp();
      moved.mockClear();

      state.messages = [...thread(300), message('m301', { body: 'Wheels up at four.' })];
      await act(() => vi.advanceTimersByTimeAsync(CHAT_POLL_MS));
      expect(await screen.findByText('Wheels up at four.')).toBeInTheDocument();
      expect(moved).not.toHaveBeenCalled();
      expect(screen.getByRole('status')).toHaveTextContent('New message');

      await user.click(screen.getByRole('button', { name: 'New message' }));
      expect(moved).toHaveBeenCalled();
      expect(screen.getByRole('list', { name: 'New messages' })).toHaveFocus();
      expect(screen.queryByRole('button', { name: 'New message' })).toBeNull();
    } finally {
      vi.useRealTimers();
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
      vi.restoreAllMocks();
    }
  });

  it("goes to the end for the reader's own message, wherever they are", async () => {
    const user = userEvent.setup();
    const { fetch, state } = service();
    // Ids of their own: the service numbers the messages it accepts m0, m1…
    state.thread = thread(300).map((m) => ({ ...m, id: `old-${m.id}` }));
    const { moved, readUp } = tallPage(300);
    renderChat({}, clientFixture(fetch));
    await screen.findByText('Message m300');
    try {
      await readUp();
      moved.mockClear();
      await user.type(screen.getByRole('textbox', { name: 'Write a message' }), 'On my way.{Enter}');
      expect(await screen.findByText('On my way.')).toBeInTheDocument();
      await waitFor(() => expect(moved).toHaveBeenCalled());
      expect(screen.queryByRole('button', { name: 'New message' })).toBeNull();
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
      vi.restoreAllMocks();
    }
  });

  it('offers the earlier messages of a long thread to bring into the page', async () => {
    const user = userEvent.setup();
    const { moved } = tallPage(2_000);
    try {
      renderChat({ 'GET /jobs/job-1/chat': ok(chatFixture({ messages: thread(2_000) })) });
      await user.click(await screen.findByRole('button', { name: 'Show earlier messages' }));
      expect(window.scrollBy).toHaveBeenCalledWith({ top: -window.innerHeight });
      expect(moved).toHaveBeenCalled();
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
      vi.restoreAllMocks();
    }
  });
});
