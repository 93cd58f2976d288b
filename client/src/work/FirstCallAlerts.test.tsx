import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../core/api/apiError';
import { SnoozedLine } from './AlertLines';
import { FirstCallAlerts, type FirstCallAlertsProps } from './FirstCallAlerts';
import { FLOATING_TOP_PROPERTY } from '../ui/floatingTop';
import { watchActionFocus } from '../ui/actionFocus';
import { confirmation } from '../../test/confirmDialog';
import { shownText } from '../../test/shownText';
import type { FirstCallsAnswer } from '../core/api/records/board';
import { type FirstCallOffer, type JobNews } from '../core/api/records/board';

const NOW = Date.parse('2026-12-16T17:00:00.000Z');
const inSeconds = (s: number) => new Date(NOW + s * 1000).toISOString();

const offer = (id: string, fields: Partial<FirstCallOffer> = {}): FirstCallOffer => ({
  id,
  until: inSeconds(240),
  tail: `N${id}`,
  airport: 'KAPA',
  aircraft: 'Cessna 172S',
  issue: 'Left magneto drop.',
  budgetCents: 60_000,
  ...fields,
});

const news = (id: string, fields: Partial<JobNews> = {}): JobNews => ({
  id,
  matchMode: 'FIRST',
  heldUntil: null,
  miles: 12,
  tail: `N${id}`,
  airport: 'KBJC',
  aircraft: 'Piper PA-28',
  issue: 'Flat tyre.',
  budgetCents: null,
  ...fields,
});

function setup(answer: unknown, props: Partial<FirstCallAlertsProps> = {}) {
  const api = {
    // Malformed answers too: the alerts read what they can of any answer.
    firstCalls: vi.fn(async () => answer as FirstCallsAnswer),
    acceptJob: vi.fn(async () => ({ message: 'It is yours.' })),
  };
  const onOpenJob = vi.fn();
  const onAccepted = vi.fn();
  const view = render(
    <>
      <FirstCallAlerts api={api} enabled onOpenJob={onOpenJob} onAccepted={onAccepted} {...props} />
      <SnoozedLine />
    </>,
  );
  return { api, onOpenJob, onAccepted, view };
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));
const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const card = () => screen.queryByRole('alertdialog');

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
});
afterEach(() => {
  // An accept keeps the user's place for a while after it ends; a press ends that, as here, so the
  // next test starts with no action under way.
  fireEvent.pointerDown(document);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('FirstCallAlerts', () => {
  it('shows the offer with its countdown and bar, ticking', async () => {
    setup({ offers: [offer('1')], seconds: 480 });
    await settle();
    expect(card()).toHaveAccessibleName('A job offered to you first');
    expect(screen.getByRole('timer')).toHaveTextContent('4:00');
    expect(document.querySelector<HTMLElement>('.first-call-bar span')?.style.width).toBe('50%');
    expect(screen.getByRole('button', { name: 'Accept · $600' })).toBeEnabled();
    expect(screen.getByText('N1')).toHaveClass('tail');
    await pass(1000);
    expect(screen.getByRole('timer')).toHaveTextContent('3:59');
  });

  it('keeps the window when the service says 0 seconds', async () => {
    setup({ offers: [offer('1', { until: inSeconds(60) })], seconds: 0 });
    await settle();
    expect(document.querySelector<HTMLElement>('.first-call-bar span')?.style.width).toBe('20%');
  });

  it('drops an offer when its time is up and shows the next unseen one', async () => {
    setup({ offers: [offer('1', { until: inSeconds(1) }), offer('2')], seconds: 300 });
    await settle();
    expect(screen.getByText('N1')).toBeInTheDocument();
    await pass(1250);
    expect(screen.getByText('N2')).toBeInTheDocument();
  });

  it('puts an offer aside with Not now, for good on this device', async () => {
    const first = setup({ offers: [offer('1'), offer('2')], seconds: 300 });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Not now' }));
    expect(screen.getByText('N2')).toBeInTheDocument();
    expect(JSON.parse(localStorage.getItem('quorvel.alertsSeen') ?? '[]')).toEqual(['1']);
    first.view.unmount();
    setup({ offers: [offer('1'), offer('2')], seconds: 300 });
    await settle();
    expect(screen.getByText('N2')).toBeInTheDocument();
  });

  it('shows news whatever its age, with its distance, once no offer is live', async () => {
    setup({ offers: [offer('1', { until: inSeconds(-10) })], seconds: 300, news: [news('7', { miles: 0 })] });
    await settle();
    expect(card()).toHaveAccessibleName('A new job near you');
    expect(screen.getByText('New job near you')).toBeInTheDocument();
    expect(document.querySelector('.first-call-job')).toHaveTextContent(
      'N7 KBJC · Piper PA-28 · at your home base',
    );
    expect(screen.getByText('Open to everyone. First to accept takes it.')).toBeInTheDocument();
    expect(document.querySelector('.first-call-bar')).toBeNull();
  });

  it('holds news under another mechanic\u2019s first call until the timer ends', async () => {
    setup({ offers: [], seconds: 300, news: [news('7', { heldUntil: inSeconds(2) })] });
    await settle();
    expect(screen.getByRole('button', { name: 'Opens in 0:02' })).toBeDisabled();
    expect(screen.getByText(/A nearer mechanic has first call/)).toBeInTheDocument();
    expect(document.querySelector('.first-call-bar')).not.toBeNull();
    await pass(1000);
    // The name waits for the countdown's next step while the button shows every second.
    expect(shownText(screen.getByRole('button', { name: 'Opens in 0:02' }))).toBe('Opens in 0:01');
    await pass(1000);
    expect(screen.getByRole('button', { name: 'Accept' })).toBeEnabled();
    expect(screen.getByText('Open to everyone. First to accept takes it.')).toBeInTheDocument();
  });

  it.each([
    [{ wantedLine: 'Wanted 20 to 22 Dec', matchMode: 'CHOOSE' as const }, 'Planned work · taking quotes'],
    [{ matchMode: 'CHOOSE' as const }, 'New job · taking quotes'],
  ])('heads news %j as %s and offers a quote', async (fields, head) => {
    const { onOpenJob } = setup({ offers: [], seconds: 300, news: [news('7', fields)] });
    await settle();
    expect(screen.getByText(head)).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Send a quote' }));
    expect(onOpenJob).toHaveBeenCalledWith('7');
    expect(card()).toBeNull();
  });

  it('snoozes for an hour: the card goes, the line shows, Turn back on brings the next item', async () => {
    setup({ offers: [offer('1'), offer('2')], seconds: 300 });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Snooze 1 hr' }));
    expect(card()).toBeNull();
    // NOW is 10:00 in Denver, the tests' time zone: "Snooze 1 hr" lasts to 11:00.
    expect(screen.getByRole('status')).toHaveTextContent(/^In-app alerts snoozed until 11:00 AM\.$/);
    expect(within(screen.getByRole('status')).queryByRole('button')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Turn back on' }));
    expect(screen.getByText('N2')).toBeInTheDocument();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('comes back by itself within 15 seconds of the snooze\u2019s end', async () => {
    localStorage.setItem('quorvel.alertsSnoozedUntil', String(NOW + 20_000));
    setup({ offers: [offer('1', { until: inSeconds(3600) })], seconds: 300 });
    await settle();
    expect(card()).toBeNull();
    await pass(30_000);
    expect(card()).not.toBeNull();
  });

  it('polls every 5 seconds only while enabled', async () => {
    const { api, view } = setup({ offers: [], seconds: 300 });
    await settle();
    expect(api.firstCalls).toHaveBeenCalledTimes(1);
    await pass(5000);
    expect(api.firstCalls).toHaveBeenCalledTimes(2);
    view.rerender(<FirstCallAlerts api={api} enabled={false} onOpenJob={() => {}} onAccepted={() => {}} />);
    await pass(20_000);
    expect(api.firstCalls).toHaveBeenCalledTimes(2);
  });

  it('hides the card when going off duty', async () => {
    const { api, view } = setup({ offers: [offer('1')], seconds: 300 });
    await settle();
    view.rerender(<FirstCallAlerts api={api} enabled={false} onOpenJob={() => {}} onAccepted={() => {}} />);
    expect(card()).toBeNull();
  });

  it('accepts after asking, marks the job seen and hands it to the frame', async () => {
    const { api, onAccepted } = setup({ offers: [offer('1')], seconds: 300 });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Accept · $600' }));
    await settle();
    fireEvent.click(confirmation("Take N1 at KAPA for $600? The operator is told you're on it.").yes);
    await settle();
    expect(api.acceptJob).toHaveBeenCalledWith('1');
    expect(onAccepted).toHaveBeenCalledWith('1');
    expect(card()).toBeNull();
  });

  it('does nothing when the question is cancelled', async () => {
    const { api } = setup({ offers: [offer('1')], seconds: 300 });
    await settle();
    const accept = screen.getByRole('button', { name: 'Accept · $600' });
    accept.focus();
    fireEvent.click(accept);
    await settle();
    fireEvent.keyDown(confirmation(/^Take N1 at KAPA/).no, { key: 'Escape' });
    await settle();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(accept).toHaveFocus();
    expect(api.acceptJob).not.toHaveBeenCalled();
  });

  it.each([
    [new ApiError('offline', null, 0), 'You are offline. Accepting a job needs a connection.'],
    [
      new ApiError('conflict', 'Another mechanic took this job first.', 409),
      'Another mechanic took this job first.',
    ],
    [new TypeError('boom'), 'That did not go through. Try again.'],
  ])('tells a failed accept in the card (%s)', async (failure, text) => {
    const { api } = setup({ offers: [offer('1')], seconds: 300 });
    let fail: (reason: unknown) => void = () => {};
    api.acceptJob.mockImplementation(() => new Promise((_, reject) => (fail = reject)));
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Accept · $600' }));
    await settle();
    fireEvent.click(confirmation(/^Take N1 at KAPA/).yes);
    await settle();
    expect(screen.getByRole('button', { name: 'Accepting…' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'View' })).toBeDisabled();
    fail(failure);
    await settle();
    expect(screen.getByRole('alert')).toHaveTextContent(text);
    expect(screen.getByRole('button', { name: 'Accept · $600' })).toBeEnabled();
  });
});

describe('FirstCallAlerts from the keyboard', () => {
  /** The card over a page with a button the user was on and a field they may be typing in. */
  function onPage(answer: unknown, focus: 'button' | 'field' | 'heading' | 'nothing') {
    const page = render(
      <main>
        <h1 tabIndex={-1}>Open jobs</h1>
        <button type="button">Open N9 at KAPA</button>
        <input aria-label="Total" />
      </main>,
    );
    const roles = { button: 'button', field: 'textbox', heading: 'heading' } as const;
    const before = focus === 'nothing' ? null : screen.getByRole(roles[focus]);
    before?.focus();
    const card = setup(answer);
    return { ...card, before, page };
  }
  const live = () => document.querySelector('[aria-live="polite"]');

  it.each([
    ['an offer', { offers: [offer('1')], seconds: 300 }, 'A job offered to you first'],
    ['news', { offers: [], seconds: 300, news: [news('7')] }, 'A new job near you'],
  ])(
    'takes the focus when %s comes, is described by its job, and Escape puts it aside and gives the focus back',
    async (_what, answer, name) => {
      const { before } = onPage(answer, 'heading');
      await settle();
      const shown = card()!;
      expect(document.activeElement).toBe(shown);
      expect(shown).toHaveAccessibleName(name);
      expect(shown.getAttribute('aria-describedby')).toBeTruthy();
      expect(document.getElementById(shown.getAttribute('aria-describedby')!)).toHaveClass('first-call-job');
      expect(live()).toHaveTextContent('');
      fireEvent.keyDown(screen.getByRole('button', { name: 'Snooze 1 hr' }), { key: 'Escape' });
      expect(card()).toBeNull();
      expect(document.activeElement).toBe(before);
      // Put aside for good, as "Not now" does.
      await pass(5000);
      expect(card()).toBeNull();
    },
  );

  it('goes to the next unseen item on Escape, keeping the focus in the card until the last', async () => {
    const { before } = onPage({ offers: [offer('1')], seconds: 300, news: [news('7')] }, 'heading');
    await settle();
    fireEvent.keyDown(card()!, { key: 'Escape' });
    expect(card()).toHaveAccessibleName('A new job near you');
    expect(document.activeElement).toBe(card());
    fireEvent.keyDown(card()!, { key: 'Escape' });
    expect(card()).toBeNull();
    expect(document.activeElement).toBe(before);
  });

  it.each([
    ['typing', 'field'],
    ['resting on a control', 'button'],
  ] as const)(
    'leaves a user who is %s where they are, says the card came, and F8 reaches it',
    async (_, focus) => {
      const { before } = onPage({ offers: [offer('1')], seconds: 300 }, focus);
      await settle();
      expect(document.activeElement).toBe(before);
      expect(live()).toHaveTextContent('First call: N1 at KAPA. Press F8 to answer.');
      // Escape in the field is not the card's.
      fireEvent.keyDown(before!, { key: 'Escape' });
      expect(card()).not.toBeNull();
      fireEvent.keyDown(before!, { key: 'F8' });
      expect(document.activeElement).toBe(card());
      expect(live()).toHaveTextContent('');
      fireEvent.click(screen.getByRole('button', { name: 'Not now' }));
      expect(card()).toBeNull();
      expect(document.activeElement).toBe(before);
    },
  );

  it.each<[string, (button: HTMLElement) => () => void]>([
    [
      "the control's action is under way (adding a photo, say)",
      (button) => {
        button.setAttribute('aria-busy', 'true');
        return () => button.removeAttribute('aria-busy');
      },
    ],
    [
      'an action has just ended and the page is redrawing what it changed',
      () => {
        const watch = watchActionFocus();
        watch.settle(false);
        return watch.stop;
      },
    ],
  ])(
    'leaves a user in the middle of an action where they are when %s, and says the card came',
    async (_case, acting) => {
      const { before } = onPage({ offers: [offer('1')], seconds: 300 }, 'button');
      const done = acting(before!);
      await settle();
      expect(document.activeElement).toBe(before);
      expect(live()).toHaveTextContent('First call: N1 at KAPA. Press F8 to answer.');
      done();
      fireEvent.keyDown(before!, { key: 'F8' });
      expect(document.activeElement).toBe(card());
    },
  );

  it('takes the focus from a heading that a screen change put it on, after an action that ended', async () => {
    render(
      <main>
        <h1 tabIndex={-1}>Open jobs</h1>
      </main>,
    );
    const watch = watchActionFocus();
    watch.settle(false);
    screen.getByRole('heading', { name: 'Open jobs' }).focus();
    setup({ offers: [offer('1')], seconds: 300 });
    await settle();
    expect(document.activeElement).toBe(card());
    watch.stop();
  });

  it('names the key that reaches the card once, with the first card that had to wait', async () => {
    const { before } = onPage({ offers: [offer('1')], seconds: 300, news: [news('7')] }, 'field');
    await settle();
    expect(live()).toHaveTextContent(/^First call: N1 at KAPA\. Press F8 to answer\.$/);
    fireEvent.click(screen.getByRole('button', { name: 'Not now' }));
    expect(document.activeElement).toBe(before);
    expect(card()).toHaveAccessibleName('A new job near you');
    expect(live()).toHaveTextContent(/^New job near you: N7 at KBJC\.$/);
  });

  it('does not hold the focus back from a user who moved on, nor Escape from the page', async () => {
    const { before } = onPage({ offers: [], seconds: 300, news: [news('7')] }, 'nothing');
    await settle();
    expect(before).toBeNull();
    expect(document.activeElement).toBe(card());
    const field = screen.getByRole('textbox', { name: 'Total' });
    field.focus();
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(card()).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Not now' }));
    expect(document.activeElement).toBe(field);
  });

  it('reserves its height as the page scroll padding only while it floats', async () => {
    onPage({ offers: [offer('1')], seconds: 300 }, 'nothing');
    await settle();
    const root = document.documentElement;
    // In a test page nothing is fixed: the card sits in the flow and covers nothing.
    expect(root.style.getPropertyValue(FLOATING_TOP_PROPERTY)).toBe('0px');
    card()!.style.position = 'fixed';
    vi.spyOn(card()!, 'getBoundingClientRect').mockReturnValue({ bottom: 230.4 } as DOMRect);
    act(() => void window.dispatchEvent(new Event('resize')));
    expect(root.style.getPropertyValue(FLOATING_TOP_PROPERTY)).toBe('239px');
    fireEvent.click(screen.getByRole('button', { name: 'Not now' }));
    expect(root.style.getPropertyValue(FLOATING_TOP_PROPERTY)).toBe('');
  });
});
