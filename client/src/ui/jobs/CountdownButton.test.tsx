import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { CountdownButton } from './CountdownButton';
import { formatMinSec } from './firstCall';

/** The button's name (its label, else its text) after each render, the shown text following the seconds left (0: the action). */
function namesWhileCounting(seconds: readonly number[], nameOf?: (shown: string) => string) {
  const shown = (s: number) => (s > 0 ? `Opens in ${formatMinSec(s)}` : 'Accept');
  const ui = (s: number) => (
    <CountdownButton seconds={s} nameOf={nameOf}>
      {shown(s)}
    </CountdownButton>
  );
  const { rerender } = render(ui(seconds[0]));
  return seconds.map((s) => {
    rerender(ui(s));
    const button = screen.getByRole('button');
    expect(button).toHaveTextContent(shown(s));
    return button.getAttribute('aria-label') ?? button.textContent;
  });
}

describe('CountdownButton', () => {
  it('keeps the first name until the countdown reaches its next step, then takes the text of that moment', () => {
    expect(namesWhileCounting([125, 124, 121, 120, 119, 61, 60, 31, 30, 11, 10, 2, 0])).toEqual([
      'Opens in 2:05',
      'Opens in 2:05',
      'Opens in 2:05',
      'Opens in 2:00',
      'Opens in 2:00',
      'Opens in 2:00',
      'Opens in 1:00',
      'Opens in 1:00',
      'Opens in 0:30',
      'Opens in 0:30',
      'Opens in 0:10',
      'Opens in 0:10',
      'Accept',
    ]);
  });

  it('names the row it acts on from the stepped text, and follows a text that does not count at once', () => {
    const names = namesWhileCounting([45, 44, 0], (shown) => `${shown}: N512QV`);
    expect(names).toEqual(['Opens in 0:45: N512QV', 'Opens in 0:45: N512QV', 'Accept: N512QV']);
  });
});
