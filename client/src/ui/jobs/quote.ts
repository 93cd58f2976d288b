// Quote arithmetic in integer cents and tenths of an hour.
import { formatMoney } from '../format/money';
import type { QuoteBreakdown } from '../../core/api/records/job';

/** Rate × hours, rounded to the nearest cent, halves upward. */
export function quoteLabourCents(quote: Pick<QuoteBreakdown, 'hourlyRateCents' | 'hoursTenths'>): number {
  return Math.round((quote.hourlyRateCents * quote.hoursTenths) / 10);
}

export function quoteTotalCents(quote: QuoteBreakdown): number {
  return quoteLabourCents(quote) + quote.callOutCents + quote.partsCents;
}

/** Hours from tenths: "2.5 h", "3 h". */
export function hoursText(tenths: number): string {
  const hours = tenths / 10;
  return `${Number.isInteger(hours) ? String(hours) : hours.toFixed(1)} h`;
}

export const usdText = formatMoney;

/** "2.5 h at $95/h, $150 call-out, $42.50 parts"; zero call-out and parts are left out. */
export function quoteBreakdownText(quote: QuoteBreakdown): string {
  let text = `${hoursText(quote.hoursTenths)} at ${usdText(quote.hourlyRateCents)}/h`;
  if (quote.callOutCents > 0) text += `, ${usdText(quote.callOutCents)} call-out`;
  if (quote.partsCents > 0) text += `, ${usdText(quote.partsCents)} parts`;
  return text;
}
