import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { shownText } from '../../../test/shownText';
import { CountdownButton } from './CountdownButton';

/** Renders the button with each number of seconds left in turn: [seconds, its name, what it shows]. */
function countDown(steps: readonly [number, string, string][], row?: string) {
  const ui = (s: number) => (
    <CountdownButton seconds={s} row={row}>
      Accept
    </CountdownButton>
  );
  const { rerender } = render(ui(steps[0][0]));
  for (const [seconds, name, shown] of steps) {
    rerender(ui(seconds));
    const button = screen.getByRole('button');
    expect([seconds, shownText(button)]).toEqual([seconds, shown]);
    expect(button).toHaveAccessibleName(name);
  }
}

describe('CountdownButton', () => {
  it('shows every second but keeps its name until the countdown reaches its next step', () => {
    countDown([
      [125, 'Opens in 2:05', 'Opens in 2:05'],
      [124, 'Opens in 2:05', 'Opens in 2:04'],
      [120, 'Opens in 2:00', 'Opens in 2:00'],
      [119, 'Opens in 2:00', 'Opens in 1:59'],
      [61, 'Opens in 2:00', 'Opens in 1:01'],
      [60, 'Opens in 1:00', 'Opens in 1:00'],
      [31, 'Opens in 1:00', 'Opens in 0:31'],
      [30, 'Opens in 0:30', 'Opens in 0:30'],
      [11, 'Opens in 0:30', 'Opens in 0:11'],
      [10, 'Opens in 0:10', 'Opens in 0:10'],
      [2, 'Opens in 0:10', 'Opens in 0:02'],
      [0, 'Accept', 'Accept'],
    ]);
  });

  it('adds the row it acts on to its name, counting or not', () => {
    countDown(
      [
        [45, 'Opens in 0:45: N512QV', 'Opens in 0:45'],
        [44, 'Opens in 0:45: N512QV', 'Opens in 0:44'],
        [0, 'Accept: N512QV', 'Accept'],
      ],
      'N512QV',
    );
  });
});
