import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ApiClient } from '../../core/api/apiClient';
import { howItWorksAudiences, tutorialSeenHere, tutorialSeenKey } from './audiences';
import { HowItWorksPage } from './HowItWorksPage';
import { HowYouEarn } from './HowYouEarn';
import { HowYouEarnLink } from './HowYouEarnLink';
import type { LadderLevel } from '../../core/api/records/workSettings';
import { dollarsText } from '../../ui/levels/ladderText';
import { CountUp, Reveal } from './motion';
import { slideUnderView, TutorialCarousel } from './TutorialCarousel';
import { COUNTDOWN_START, levelBarPercent, nextCountdown, TutorialScene } from './TutorialScene';

const rung = (
  name: string,
  minJobs: number,
  minRating: number,
  payouts: string,
  more: Partial<LadderLevel> = {},
) => ({
  level: name.toUpperCase(),
  name,
  minJobs,
  minRating,
  payouts,
  feePct: 0,
  ...more,
});

const LADDER: LadderLevel[] = [
  rung('Certified', 0, 0, 'weekly, every Friday'),
  rung('Proven', 10, 4.5, 'Weekly, every Friday'),
  rung('Top Rated', 25, 4.8, 'Twice a week, Tuesdays and Fridays'),
  rung('Elite', 75, 4.9, 'Daily, every business day'),
];

function setReducedMotion(reduce: boolean) {
  Object.defineProperty(window, 'matchMedia', {
    configurable: true,
    writable: true,
    value: (query: string) => ({ matches: reduce && query.includes('reduce'), media: query }),
  });
}

beforeEach(() => {
  localStorage.clear();
  setReducedMotion(false);
});

afterEach(() => {
  vi.useRealTimers();
});

describe('the scenes', () => {
  it.each([
    [1, [38]],
    [4, [38, 55.33, 72.67, 90]],
  ])('a ladder of %i rungs draws bars of %o percent', (n, heights) => {
    expect(Array.from({ length: n }, (_, i) => levelBarPercent(i, n))).toEqual(
      heights.map((h) => expect.closeTo(h, 1)),
    );
  });

  it('the levels scene draws four bare bars without a ladder, and the paid scene no pills', () => {
    const { container } = render(
      <>
        <TutorialScene scene="levels" on={false} />
        <TutorialScene scene="paid" on={false} />
      </>,
    );
    expect(container.querySelectorAll('.ts-bar')).toHaveLength(4);
    expect(container.querySelectorAll('.ts-col-word, .ts-pill')).toHaveLength(0);
    expect(container.querySelectorAll('style[data-tutorial-scene]')).toHaveLength(2);
  });

  it('the first-call countdown starts at 4:59, ticks only while on, and never goes below 0:08', async () => {
    vi.useFakeTimers();
    const { container, rerender } = render(<TutorialScene scene="firstCall" on={false} />);
    const clock = () => container.querySelector('.ts-mono.ts-soft')?.textContent;
    expect(clock()).toBe('4:59');
    await act(async () => vi.advanceTimersByTime(5_000));
    expect(clock()).toBe('4:59');
    rerender(<TutorialScene scene="firstCall" on />);
    await act(async () => {});
    await act(async () => vi.advanceTimersByTime(3_000));
    expect(clock()).toBe('4:56');
    expect(nextCountdown(9)).toBe(8);
    expect(nextCountdown(8)).toBe(COUNTDOWN_START);
  });
});

function tutorialApi(ladder: Promise<unknown> = Promise.resolve(LADDER)) {
  return { ladder: vi.fn(() => ladder) } as unknown as ApiClient & { ladder: ReturnType<typeof vi.fn> };
}

const current = () => screen.getByText(/^\d of 5$/).textContent;

describe('the carousel', () => {
  it('keys move within the slides; Escape ends with false and marks the device', async () => {
    const onDone = vi.fn();
    render(<TutorialCarousel api={tutorialApi()} audience="operator" signedIn onDone={onDone} />);
    const dialog = screen.getByRole('dialog', { name: 'How Quorvel works' });
    expect(dialog).toHaveFocus();
    fireEvent.keyDown(dialog, { key: 'ArrowLeft' });
    expect(current()).toBe('1 of 5');
    for (let i = 0; i < 6; i++) fireEvent.keyDown(dialog, { key: 'ArrowRight' });
    expect(current()).toBe('5 of 5');
    expect(screen.getByRole('button', { name: 'Post a job' })).toBeInTheDocument();
    fireEvent.keyDown(dialog, { key: 'Escape' });
    expect(onDone).toHaveBeenCalledWith(false);
    expect(tutorialSeenHere('operator')).toBe(true);
    expect(localStorage.getItem(tutorialSeenKey('operator'))).toBe('1');
  });

  it('says each slide it moves to, by the buttons, the keys or a swipe, and not the first as it opens', async () => {
    render(<TutorialCarousel api={tutorialApi()} audience="operator" signedIn onDone={() => undefined} />);
    const said = document.querySelector('[aria-live="polite"]')!;
    expect(said.textContent).toBe('');
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    expect(said.textContent).toBe('Slide 2 of 5: A hold, not a charge');
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'ArrowRight' });
    expect(said.textContent).toBe('Slide 3 of 5: First to accept, or you choose');
    await userEvent.click(screen.getByRole('button', { name: 'Back' }));
    await userEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(said.textContent).toBe('Slide 1 of 5: Grounded, or booking ahead');
    const track = document.querySelector('.tutorial-track')!;
    Object.defineProperty(track, 'clientWidth', { configurable: true, value: 400 });
    Object.defineProperty(track, 'scrollLeft', { configurable: true, writable: true, value: 1600 });
    fireEvent.pointerDown(track);
    fireEvent.scroll(track);
    expect(said.textContent).toBe('Slide 5 of 5: Nothing extra without your OK');
    expect(said.children).toHaveLength(0);
  });

  it('Next twice lands on the third slide, whatever the scroll in between says', async () => {
    render(<TutorialCarousel api={tutorialApi()} audience="mechanic" signedIn onDone={() => undefined} />);
    const track = document.querySelector('.tutorial-track')!;
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    // The smooth scroll passes the first slide on its way.
    Object.defineProperty(track, 'clientWidth', { configurable: true, value: 400 });
    Object.defineProperty(track, 'scrollLeft', { configurable: true, writable: true, value: 300 });
    fireEvent.scroll(track);
    expect(current()).toBe('3 of 5');
    expect(document.querySelectorAll('.tutorial-slide[aria-hidden="false"]')).toHaveLength(1);
  });

  it('a swipe that stops between slides makes the nearer one current', () => {
    render(<TutorialCarousel api={tutorialApi()} audience="mechanic" signedIn onDone={() => undefined} />);
    const track = document.querySelector('.tutorial-track')!;
    Object.defineProperty(track, 'clientWidth', { configurable: true, value: 400 });
    Object.defineProperty(track, 'scrollLeft', { configurable: true, writable: true, value: 620 });
    fireEvent.pointerDown(track);
    fireEvent.scroll(track);
    expect(current()).toBe('3 of 5');
    expect(slideUnderView(5000, 400, 5)).toBe(4);
    expect(slideUnderView(-20, 0, 5)).toBe(0);
  });

  it('the end button ends with true; Skip with false', async () => {
    const onDone = vi.fn();
    render(<TutorialCarousel api={tutorialApi()} audience="mechanic" signedIn onDone={onDone} />);
    expect(screen.getByRole('dialog', { name: 'How Quorvel works for mechanics' })).toBeInTheDocument();
    for (let i = 0; i < 4; i++) await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    await userEvent.click(screen.getByRole('button', { name: 'Find a job' }));
    await userEvent.click(screen.getByRole('button', { name: 'Skip' }));
    expect(onDone.mock.calls).toEqual([[true], [false]]);
  });

  it('the levels scene takes its words from the ladder once it loads; a failed load leaves bare bars', async () => {
    const { unmount } = render(
      <TutorialCarousel api={tutorialApi()} audience="mechanic" signedIn onDone={() => undefined} />,
    );
    expect(await screen.findAllByText('2× a week')).not.toHaveLength(0);
    unmount();
    render(
      <TutorialCarousel
        api={tutorialApi(Promise.reject(new Error('x')))}
        audience="mechanic"
        signedIn
        onDone={() => undefined}
      />,
    );
    await act(async () => {});
    expect(document.querySelectorAll('[data-scene="levels"] .ts-col-word')).toHaveLength(0);
  });
});

describe('motion', () => {
  it('with reduced motion, a figure shows its final value at once', async () => {
    setReducedMotion(true);
    render(
      <Reveal>
        <CountUp to={63_085} format={(v) => (v === 63_085 ? dollarsText(v) : `$${Math.round(v / 100)}`)} />
      </Reveal>,
    );
    await waitFor(() => expect(document.querySelector('.lm-num')).toHaveTextContent('$630.85'));
    expect(document.querySelector('.lm-go')).not.toBeNull();
  });

  it('without it, the figure starts from zero and tells assistive technology the final value', () => {
    Object.defineProperty(window, 'IntersectionObserver', {
      configurable: true,
      writable: true,
      value: class {
        observe() {}
        disconnect() {}
      },
    });
    try {
      render(
        <Reveal>
          <CountUp to={500} format={(v) => `${Math.round(v)}`} />
        </Reveal>,
      );
      expect(document.querySelector('.lm-wait .lm-num')).toHaveTextContent('0');
      expect(document.querySelector('.lm-sr')).toHaveTextContent('500');
    } finally {
      delete (window as { IntersectionObserver?: unknown }).IntersectionObserver;
    }
  });
});

describe('the explainer', () => {
  it('draws the figures, the level cards and the payout speeds, which can be picked and unpicked', async () => {
    setReducedMotion(true);
    render(<HowYouEarn levels={LADDER} />);
    expect(
      screen.getByRole('heading', { name: 'Your whole quote, paid sooner as you climb' }),
    ).toBeInTheDocument();
    expect(screen.getByText('+ 30¢ card processing, all that comes off')).toBeInTheDocument();
    expect(screen.getByText('payouts at Elite')).toBeInTheDocument();
    expect(screen.getByRole('list', { name: 'Levels' }).children).toHaveLength(4);
    expect(screen.getByText('Swipe to see all 4.')).toBeInTheDocument();
    const weekly = screen.getByRole('button', { name: 'Weekly' });
    await userEvent.click(weekly);
    expect(weekly).toHaveAttribute('aria-pressed', 'true');
    expect(
      screen.getByText(
        'Certified and Proven: paid weekly, every Friday, straight to your bank through Stripe.',
      ),
    ).toBeInTheDocument();
    await userEvent.click(weekly);
    expect(screen.getByText(/Start weekly; the higher you climb/)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Apply now' })).toBeNull();
    await waitFor(() =>
      expect(document.querySelector('.ladder-figure .lm-num')).toHaveTextContent('$630.85'),
    );
  });

  it('the application link stays away without a ladder, and its sheet closes from Apply now', async () => {
    const { container, unmount } = render(<HowYouEarnLink api={tutorialApi(Promise.resolve([]))} />);
    await act(async () => {});
    expect(container).toBeEmptyDOMElement();
    unmount();
    render(<HowYouEarnLink api={tutorialApi()} />);
    await userEvent.click(await screen.findByRole('button', { name: 'How you earn: keep your whole quote' }));
    const sheet = screen.getByRole('dialog', { name: 'Your whole quote, paid sooner as you climb' });
    await waitFor(() => expect(sheet).toHaveFocus());
    await userEvent.click(screen.getByRole('button', { name: 'Apply now' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('How it works', () => {
  it.each<[string | undefined, string[]]>([
    ['ADMIN', ['operator', 'mechanic']],
    ['OWNER', ['operator', 'mechanic']],
    ['MECHANIC', ['mechanic']],
    ['OPERATOR', ['operator']],
    [undefined, ['operator']],
  ])('%s reads about %o', (role, audiences) => {
    expect(howItWorksAudiences(role)).toEqual(audiences);
  });

  it('a desk user reads the operators first, then the mechanics with the explainer, and can watch again', async () => {
    const api = tutorialApi();
    render(<HowItWorksPage api={api} audiences={['operator', 'mechanic']} onBack={() => undefined} />);
    // The way back names where it goes.
    expect(screen.getByRole('button', { name: 'Back to Settings' })).toBeInTheDocument();
    const headings = screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent);
    expect(headings.slice(0, 2)).toEqual(['For pilots and aircraft owners', 'For mechanics']);
    expect(
      await screen.findByRole('heading', { name: 'Your whole quote, paid sooner as you climb' }),
    ).toBeInTheDocument();
    await userEvent.click(screen.getAllByRole('button', { name: 'Watch the tutorial again' })[0]);
    const dialog = screen.getByRole('dialog', { name: 'How Quorvel works' });
    fireEvent.keyDown(dialog, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(tutorialSeenHere('operator')).toBe(true);
  });

  it('an operator’s page loads no ladder', () => {
    const api = tutorialApi();
    render(<HowItWorksPage api={api} audiences={['operator']} onBack={() => undefined} />);
    expect(api.ladder).not.toHaveBeenCalled();
    expect(screen.getAllByRole('listitem')).toHaveLength(5);
  });
});

describe('the carousel when the window changes width', () => {
  it('keeps the current slide: the scroll that follows is not taken for a swipe', async () => {
    render(<TutorialCarousel api={tutorialApi()} audience="operator" signedIn onDone={() => undefined} />);
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    const track = document.querySelector('.tutorial-track')!;
    const scrolled: unknown[] = [];
    Object.assign(track, { scrollTo: (to: unknown) => scrolled.push(to) });
    Object.defineProperty(track, 'clientWidth', { configurable: true, value: 1280 });
    Object.defineProperty(track, 'scrollLeft', { configurable: true, writable: true, value: 390 });
    fireEvent(window, new Event('resize'));
    fireEvent.scroll(track);
    expect(current()).toBe('2 of 5');
    expect(scrolled).toEqual([{ left: 1280, behavior: 'instant' }]);
  });
});
