import { describe, expect, it } from 'vitest';
import { dayLabel, clockText, formatDate, inTimeText, timeAgo, timeOfDayText, timeUntil } from './time';

const NOW = Date.parse('2026-06-15T18:00:00Z'); // 12:00 noon in Denver
const ago = (minutes: number) => new Date(NOW - minutes * 60_000).toISOString();
const ahead = (minutes: number) => new Date(NOW + minutes * 60_000).toISOString();
const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, ' ');

describe('timeAgo', () => {
  it.each([
    [-30, 'just now'],
    [0, 'just now'],
    [0.49, 'just now'],
    [0.5, '1 min ago'],
    [59.4, '59 min ago'],
    [59.5, '1 h ago'],
    [89, '1 h ago'],
    [90, '2 h ago'],
    [23 * 60 + 29, '23 h ago'],
    [23.5 * 60, '1 d ago'],
    [36 * 60, '2 d ago'],
    [10 * 24 * 60, '10 d ago'],
  ])('%s minutes ago reads %s', (minutes, text) => {
    expect(timeAgo(ago(minutes), NOW)).toBe(text);
  });
});

describe('inTimeText and timeUntil', () => {
  it.each([
    [-5, 'now'],
    [0, 'now'],
    [0.4, 'now'],
    [1, 'in 1 min'],
    [59, 'in 59 min'],
    [60, 'in 1 h'],
    [90, 'in 1 h 30 min'],
    [120, 'in 2 h'],
    [1439, 'in 23 h 59 min'],
    [1440, 'in 1 day'],
    [2159, 'in 1 day'],
    [36 * 60, 'in 2 days'],
    [10 * 1440, 'in 10 days'],
  ])('%s minutes ahead reads %s', (minutes, text) => {
    expect(inTimeText(ahead(minutes), new Date(NOW))).toBe(text);
    expect(timeUntil(ahead(minutes), NOW)).toBe(text);
  });
});

describe('timeOfDayText', () => {
  const now = new Date('2026-06-15T18:00:00Z');
  it.each([
    ['same local day, morning', '2026-06-15T06:00:00Z', '12:00 AM'],
    ['same local day, evening', '2026-06-16T05:59:00Z', '11:59 PM'],
    ['next local day', '2026-06-16T06:00:00Z', 'Tue, Jun 16, 12:00 AM'],
    ['previous local day', '2026-06-15T05:59:00Z', 'Sun, Jun 14, 11:59 PM'],
    ['another year', '2027-01-02T16:05:00Z', 'Sat, Jan 2, 2027, 9:05 AM'],
  ])('%s', (_case, iso, text) => {
    expect(plain(timeOfDayText(iso, now))).toBe(text);
  });

  it('reads against the clock in clockText', () => {
    const soon = new Date(Date.now() + 60_000).toISOString();
    expect(clockText(soon)).toBe(timeOfDayText(soon, new Date()));
  });
});

describe('unreadable times', () => {
  it('are shown as given rather than as "Invalid Date"', () => {
    expect(formatDate('not a time')).toBe('not a time');
    expect(timeOfDayText('')).toBe('');
    expect(timeAgo('garbage', NOW)).toBe('just now');
  });
});

describe('dayLabel', () => {
  // Read at noon UTC, so that the device's zone (Denver here) never moves the day.
  it.each([
    ['2026-12-18', 'Fri, Dec 18'],
    ['2027-01-01', 'Fri, Jan 1'],
    ['2026-06-15', 'Mon, Jun 15'],
    ['soon', 'soon'],
  ])('%s reads %s', (day, text) => {
    expect(dayLabel(day)).toBe(text);
  });
});
