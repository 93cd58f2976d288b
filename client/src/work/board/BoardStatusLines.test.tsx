import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { BoardStatusLines, type BoardStatusLinesProps } from './BoardStatusLines';

const lines = (notice: string | null): BoardStatusLinesProps => ({
  board: null,
  online: true,
  failedOffline: false,
  errorText: null,
  pending: 0,
  notice,
});

describe('BoardStatusLines', () => {
  it('gives a new notice the focus when the focus was nowhere (an accept took its button away)', () => {
    const { rerender } = render(<BoardStatusLines {...lines(null)} />);
    expect(document.activeElement).toBe(document.body);
    // The region is there before it speaks, so the notice is read out as it comes.
    const region = screen.getByRole('status');
    rerender(<BoardStatusLines {...lines('N512QV is yours. Call the operator.')} />);
    const line = screen.getByText('N512QV is yours. Call the operator.');
    expect(line).toHaveFocus();
    expect(region).toContainElement(line);
    expect(line).not.toHaveAttribute('role');
  });

  it('leaves the focus where the user put it', () => {
    const { rerender } = render(
      <>
        <button type="button">List</button>
        <BoardStatusLines {...lines(null)} />
      </>,
    );
    const list = screen.getByRole('button', { name: 'List' });
    list.focus();
    rerender(
      <>
        <button type="button">List</button>
        <BoardStatusLines {...lines('That did not go through. Try again.')} />
      </>,
    );
    expect(list).toHaveFocus();
  });
});
