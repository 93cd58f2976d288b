import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { FigureGroup, FigureStat } from './figures';

describe('FigureStat', () => {
  it.each([
    ['Fill rate', -5, false, '▼ 5% vs previous, worse', 'biz-delta bad'],
    ['Cancelled', -5, true, '▼ 5% vs previous, better', 'biz-delta good'],
    ['Fill rate', 12, false, '▲ 12% vs previous, better', 'biz-delta good'],
    ['Refunded', 3, true, '▲ 3% vs previous, worse', 'biz-delta bad'],
    ['Jobs posted', 0, false, 'unchanged', 'biz-delta'],
  ])('%s with a change of %i (lower is better: %s) reads %s', (label, delta, lower, text, style) => {
    render(<FigureStat label={label} value="1" delta={delta} lowerIsBetter={lower} />);
    expect(screen.getByText(text)).toHaveAttribute('class', style);
  });

  it('lays a group out as a named section, each figure a list of its term and descriptions', () => {
    render(
      <FigureGroup title="Money" note="What moved.">
        <FigureStat label="GMV" value="$1,200" sub="paid by customers" delta={4} />
      </FigureGroup>,
    );
    const group = screen.getByRole('region', { name: 'Money' });
    const term = screen.getByRole('term');
    expect(term).toHaveTextContent('GMV');
    expect(group.querySelector('dl.biz-stat')).toContainElement(term);
    expect(screen.getAllByRole('definition').map((d) => d.textContent)).toEqual([
      '$1,200',
      'paid by customers',
      '▲ 4% vs previous, better',
    ]);
  });

  it('draws no change line without a change, and alert before highlight', () => {
    const { container } = render(<FigureStat label="Open" value={3} delta={null} alert highlight />);
    expect(container.querySelector('.biz-delta')).toBeNull();
    expect(container.firstElementChild).toHaveAttribute('class', 'biz-stat alert');
  });
});
