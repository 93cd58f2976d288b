// The wallet chart's arithmetic: the buckets of a range, their labels and spans, and the scale.
import type { WalletEarning } from '../../core/api/records/money';

export type WalletPeriod = '1W' | '4W' | '3M' | '12M';

export const WALLET_PERIODS: readonly { key: WalletPeriod; count: number; days: number | 'month' }[] = [
  { key: '1W', count: 7, days: 1 },
  { key: '4W', count: 4, days: 7 },
  { key: '3M', count: 13, days: 7 },
  { key: '12M', count: 12, days: 'month' },
];

export const FIRST_PERIOD: WalletPeriod = '4W';

export interface WalletBucket {
  start: Date;
  end: Date;
  label: string;
  cents: number;
}

const periodOf = (key: WalletPeriod) => WALLET_PERIODS.find((p) => p.key === key)!;

function bucketLabel(period: WalletPeriod, start: Date): string {
  if (period === '1W') return start.toLocaleDateString(undefined, { weekday: 'narrow' });
  if (period === '12M') return start.toLocaleDateString(undefined, { month: 'short' });
  return start.toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
}

/**
 * The range's buckets, oldest first, each adding up the earnings at or after its start and before
 * its end. Days and weeks are counted in local calendar days, so that across a daylight-saving
 * change every bucket still starts at a local midnight (a day of 23 or 25 hours) and its label
 * names the day it covers.
 */
export function walletBuckets(
  period: WalletPeriod,
  earnings: readonly WalletEarning[],
  now: Date,
): WalletBucket[] {
  const { count, days } = periodOf(period);
  const y = now.getFullYear();
  const m = now.getMonth();
  const d = now.getDate();
  const bounds: [Date, Date][] = [];
  for (let k = count - 1; k >= 0; k--) {
    if (days === 'month') bounds.push([new Date(y, m - k, 1), new Date(y, m - k + 1, 1)]);
    else bounds.push([new Date(y, m, d + 1 - (k + 1) * days), new Date(y, m, d + 1 - k * days)]);
  }
  return bounds.map(([start, end]) => {
    let cents = 0;
    for (const earning of earnings) {
      const at = Date.parse(earning.at);
      if (at >= start.getTime() && at < end.getTime()) cents += earning.netCents;
    }
    return { start, end, label: bucketLabel(period, start), cents };
  });
}

/** The chart's top in cents: 1, 2 or 5 times a power of ten dollars, never below $1. */
export function niceScaleCents(largestCents: number): number {
  const dollars = Math.max(1, largestCents / 100);
  const power = 10 ** Math.floor(Math.log10(dollars));
  const top = [power, 2 * power, 5 * power, 10 * power].find((step) => step >= dollars) ?? 10 * power;
  return Math.round(top * 100);
}

/** A grid line's label: whole dollars with thousands separators. */
export const gridLabel = (cents: number): string => `$${Math.round(cents / 100).toLocaleString('en-US')}`;

const monthDay = (date: Date) => date.toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
/** The last day of a bucket: the day before its end. */
const lastDay = (bucket: WalletBucket) => new Date(bucket.end.getTime() - 1);

/** The line under the figure: the picked bar's span, or the whole range's. */
export function spanText(
  period: WalletPeriod,
  buckets: readonly WalletBucket[],
  picked: number | null,
): string {
  const bar = picked === null ? null : buckets[picked];
  if (bar && period === '12M')
    return bar.start.toLocaleDateString(undefined, { month: 'long', year: 'numeric' });
  if (bar && period === '1W') return monthDay(bar.start);
  if (bar) return `${monthDay(bar.start)} to ${monthDay(lastDay(bar))}`;
  const first = buckets[0];
  const last = buckets[buckets.length - 1];
  if (!first || !last) return '';
  return `${monthDay(first.start)} to ${monthDay(lastDay(last))}`;
}

/** The fill of a bar in percent of the scale's top: 0 for nothing, else at least 2. */
export function barPercent(cents: number, topCents: number): number {
  if (cents <= 0) return 0;
  return Math.max(2, (cents / topCents) * 100);
}

/** What the chart says to assistive technology. */
export function chartLabel(period: WalletPeriod, bars: readonly { label: string; amount: string }[]): string {
  const unit = period === '1W' ? 'day' : period === '12M' ? 'month' : 'week';
  return `Earnings by ${unit}: ${bars.map((b) => `${b.label} ${b.amount}`).join(', ')}`;
}
