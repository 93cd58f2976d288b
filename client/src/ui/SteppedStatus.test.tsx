import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { countdownStep, firstCallSentence } from './jobs/firstCall';
import { SteppedStatus } from './SteppedStatus';

describe('countdownStep', () => {
  it.each([
    [0, 0],
    [1, 10],
    [10, 10],
    [11, 30],
    [30, 30],
    [31, 60],
    [60, 60],
    [61, 120],
    [300, 300],
    [301, 360],
  ])('%d seconds left is in the step of %d', (seconds, step) => {
    expect(countdownStep(seconds)).toBe(step);
  });
});

/** The live region's words after each second of a countdown, in order, each change once. */
function spokenWhileCounting(seconds: readonly number[]): string[] {
  const line = (s: number) => firstCallSentence(false, s);
  const { rerender } = render(<SteppedStatus text={line(seconds[0])} step={countdownStep(seconds[0])} />);
  const region = screen.getByRole('status');
  const spoken: string[] = [];
  for (const s of seconds.slice(1)) {
    rerender(<SteppedStatus text={line(s)} step={countdownStep(s)} />);
    // The visible line follows every second.
    expect(screen.getByText(line(s), { ignore: '[role=status]' })).toBeInTheDocument();
    const now = region.textContent ?? '';
    if (now !== (spoken.at(-1) ?? '')) spoken.push(now);
  }
  return spoken;
}

describe('SteppedStatus', () => {
  const countdown = (from: number, to: number) => Array.from({ length: from - to + 1 }, (_, i) => from - i);

  it('reads a countdown out at each minute and at 30 and 10 seconds, never every second', () => {
    expect(spokenWhileCounting(countdown(125, 1))).toEqual([
      'A nearer mechanic has first call. Open to everyone in 2:00.',
      'A nearer mechanic has first call. Open to everyone in 1:00.',
      'A nearer mechanic has first call. Open to everyone in 0:30.',
      'A nearer mechanic has first call. Open to everyone in 0:10.',
    ]);
  });

  it('is silent where it starts, and says the time it finds when ticks were missed', () => {
    // A page that slept from 1:15 to 0:45 wakes into a new step: the time said is the one shown.
    expect(spokenWhileCounting([75, 45, 44, 20])).toEqual([
      'A nearer mechanic has first call. Open to everyone in 0:45.',
      'A nearer mechanic has first call. Open to everyone in 0:20.',
    ]);
    const { container } = render(<SteppedStatus text="In 0:59" step={60} />);
    expect(container.querySelector('[role=status]')).toBeEmptyDOMElement();
  });
});
