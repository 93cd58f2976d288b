import { describe, expect, it } from 'vitest';
import { barPercent, chartLabel, gridLabel, niceScaleCents, spanText, walletBuckets } from './walletChart';

// The tests run in America/Denver: daylight saving starts 8 March 2026 and ends 1 November 2026.
const local = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min);
const earning = (at: Date, netCents: number) => ({ at: at.toISOString(), netCents });

describe('walletBuckets', () => {
  it('gives seven days ending tomorrow at midnight, oldest first, labelled by weekday', () => {
    const buckets = walletBuckets('1W', [], local(2026, 12, 16, 15));
    expect(buckets.map((b) => b.label)).toEqual(['T', 'F', 'S', 'S', 'M', 'T', 'W']);
    expect(buckets[0]!.start).toEqual(local(2026, 12, 10));
    expect(buckets[6]!.end).toEqual(local(2026, 12, 17));
  });

  it.each([
    [
      'spring forward',
      local(2026, 3, 10, 12),
      local(2026, 3, 4),
      local(2026, 3, 3, 23, 30),
      local(2026, 3, 4, 0, 30),
    ],
    [
      'fall back',
      local(2026, 11, 3, 12),
      local(2026, 10, 28),
      local(2026, 10, 27, 23, 30),
      local(2026, 10, 28, 0, 30),
    ],
  ])(
    'across the %s change every bucket starts at a local midnight',
    (_name, now, firstDay, before, inside) => {
      const buckets = walletBuckets('1W', [earning(before, 500), earning(inside, 700)], now);
      expect(buckets[0]!.start).toEqual(firstDay);
      for (let i = 1; i < buckets.length; i++) {
        expect(buckets[i]!.start.getHours()).toBe(0);
        expect(buckets[i]!.start).toEqual(buckets[i - 1]!.end);
      }
      // The evening before the range stays out; half past midnight of its first day counts there.
      expect(buckets.map((b) => b.cents)).toEqual([700, 0, 0, 0, 0, 0, 0]);
      expect(buckets[0]!.label).toBe(firstDay.toLocaleDateString('en-US', { weekday: 'narrow' }));
    },
  );

  it('counts weeks of seven calendar days across a change, labelled by their first day', () => {
    const buckets = walletBuckets('4W', [], local(2026, 3, 20, 9));
    expect(buckets.map((b) => b.label)).toEqual(['Feb 21', 'Feb 28', 'Mar 7', 'Mar 14']);
    expect(buckets[2]!.end).toEqual(local(2026, 3, 14));
    expect(buckets[3]!.end).toEqual(local(2026, 3, 21));
    expect(walletBuckets('3M', [], local(2026, 3, 20, 9))).toHaveLength(13);
  });

  it('gives twelve calendar months up to this one for 12M', () => {
    const buckets = walletBuckets(
      '12M',
      [earning(local(2026, 1, 31, 23, 59), 100), earning(local(2026, 2, 1), 200)],
      local(2026, 12, 16),
    );
    expect(buckets.map((b) => b.label)).toEqual([
      'Jan',
      'Feb',
      'Mar',
      'Apr',
      'May',
      'Jun',
      'Jul',
      'Aug',
      'Sep',
      'Oct',
      'Nov',
      'Dec',
    ]);
    expect(buckets[0]!.cents).toBe(100);
    expect(buckets[1]!.cents).toBe(200);
  });

  it('leaves out earnings older than the range and those still to come', () => {
    const now = local(2026, 12, 16, 12);
    const buckets = walletBuckets(
      '4W',
      [earning(local(2026, 6, 1), 9_000), earning(local(2026, 12, 17, 1), 5_000)],
      now,
    );
    expect(buckets.every((b) => b.cents === 0)).toBe(true);
    expect(niceScaleCents(Math.max(0, ...buckets.map((b) => b.cents)))).toBe(100);
  });
});

describe('the scale and the bars', () => {
  it.each([
    [0, 100],
    [50, 100],
    [100, 100],
    [150, 200],
    [73_000, 100_000],
    [40_001, 50_000],
    [200_000, 200_000],
    [1_234_567, 2_000_000],
  ])('a largest bar of %i cents gives a top of %i', (largest, top) => {
    expect(niceScaleCents(largest)).toBe(top);
  });

  it('fills a bar by its share, at least 2 %, and nothing for nothing', () => {
    expect(barPercent(0, 100_000)).toBe(0);
    expect(barPercent(-500, 100_000)).toBe(0);
    expect(barPercent(100, 100_000)).toBe(2);
    expect(barPercent(73_000, 100_000)).toBe(73);
    expect(gridLabel(250_000)).toBe('$2,500');
    expect(gridLabel(50)).toBe('$1');
  });

  it('names the span of the range or of the picked bar', () => {
    const now = local(2026, 12, 16, 12);
    const weeks = walletBuckets('4W', [], now);
    expect(spanText('4W', weeks, null)).toBe('Nov 19 to Dec 16');
    expect(spanText('4W', weeks, 1)).toBe('Nov 26 to Dec 2');
    expect(spanText('1W', walletBuckets('1W', [], now), 6)).toBe('Dec 16');
    expect(spanText('12M', walletBuckets('12M', [], now), 11)).toBe('December 2026');
    expect(
      chartLabel('1W', [
        { label: 'M', amount: '$5' },
        { label: 'T', amount: '$0' },
      ]),
    ).toBe('Earnings by day: M $5, T $0');
    expect(chartLabel('3M', [])).toBe('Earnings by week: ');
  });
});
