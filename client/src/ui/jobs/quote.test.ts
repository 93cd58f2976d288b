import { describe, expect, it } from 'vitest';
import { hoursText, quoteBreakdownText, quoteLabourCents, quoteTotalCents, usdText } from './quote';
import type { QuoteBreakdown } from '../../core/api/records/job';

const quote = (
  hourlyRateCents: number,
  hoursTenths: number,
  callOutCents = 0,
  partsCents = 0,
): QuoteBreakdown => ({
  hourlyRateCents,
  hoursTenths,
  callOutCents,
  partsCents,
});

describe('quote arithmetic', () => {
  it.each([
    ['2.5 h at $95', quote(9500, 25), 23750, 23750, '2.5 h at $95/h'],
    ['with call-out and parts', quote(9500, 25, 15000, 4250), 23750, 43000, '2.5 h at $95/h, $150 call-out, $42.50 parts'],
    ['parts only', quote(12000, 10, 0, 999), 12000, 12999, '1 h at $120/h, $9.99 parts'],
    ['half a cent rounds up', quote(3333, 5), 1667, 1667, '0.5 h at $33.33/h'],
    ['just under half a cent rounds down', quote(3331, 3), 999, 999, '0.3 h at $33.31/h'],
    ['large amounts', quote(25000, 1234, 100000), 3085000, 3185000, '123.4 h at $250/h, $1,000 call-out'],
  ])('%s', (_case, q, labour, total, text) => {
    expect(quoteLabourCents(q)).toBe(labour);
    expect(quoteTotalCents(q)).toBe(total);
    expect(quoteBreakdownText(q)).toBe(text);
  }); // prettier-ignore

  it.each([
    [25, '2.5 h'],
    [30, '3 h'],
    [1, '0.1 h'],
    [0, '0 h'],
  ])('hoursText of %s tenths is %s', (tenths, text) => {
    expect(hoursText(tenths)).toBe(text);
  });

  it('writes dollars as formatMoney does', () => {
    expect(usdText(125050)).toBe('$1,250.50');
  });
});
