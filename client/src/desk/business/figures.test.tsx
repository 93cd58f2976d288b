import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { FigureStat } from './figures';

describe('FigureStat', () => {
  it.each([
    ['Fill rate', -5, false, '▼ 5% vs previous', 'biz-delta bad'],
    ['Cancelled', -5, true, '▼ 5% vs previous', 'biz-delta good'],
    ['Fill rate', 12, false, '▲ 12% vs previous', 'biz-delta good'],
    ['Refunded', 3, true, '▲ 3% vs previous', 'biz-delta bad'],
    ['Jobs posted', 0, false, 'unchanged', 'biz-delta'],
  ])('%s with a change of %i (lower is better: %s) reads %s', (label, delta, lower, text, style) => {
    render(<FigureStat label={label} value="1" delta={delta} lowerIsBetter={lower} />);
    expect(screen.getByText(text)).toHaveAttribute('class', style);
  });

  it('draws no change line without a change, and alert before highlight', () => {
    const { container } = render(<FigureStat label="Open" value={3} delta={null} alert highlight />);
    expect(container.querySelector('.biz-delta')).toBeNull();
    expect(container.firstElementChild).toHaveAttribute('class', 'biz-stat alert');
  });
});
