// Runs once in the default test zone and again in a zone on the other side of UTC (see the
// client's "test:zones" script), to show which texts read UTC and which read the device's zone.
import { describe, expect, it } from 'vitest';
import { formatDate, formatDateTime, timeOfDayText } from './time';
import { finishedLine } from '../jobs/cardText';
import { iaValidityDate } from '../jobs/inspection';

type Zone = 'America/Denver' | 'Asia/Kolkata';

const zone = process.env.TZ as Zone;
const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, ' ');

// 22:30 UTC on 28 February is still 28 February in Denver (15:30) but 1 March in Kolkata (04:00).
const LATE_UTC = '2026-02-28T22:30:00Z';

const expected: Record<Zone, Record<string, string>> = {
  'America/Denver': {
    formatDate: 'Feb 28, 2026',
    formatDateTime: 'Feb 28, 03:30 PM',
    timeOfDay: '3:30 PM',
    finished: 'Finished Feb 28 · $80 paid',
  },
  'Asia/Kolkata': {
    formatDate: 'Feb 28, 2026',
    formatDateTime: 'Mar 1, 04:00 AM',
    timeOfDay: 'Sun, Mar 1, 4:00 AM',
    finished: 'Finished Mar 1 · $80 paid',
  },
};

describe(`date texts in ${zone}`, () => {
  it('runs in a zone this table knows', () => {
    expect(Object.keys(expected)).toContain(zone);
    expect(new Date(LATE_UTC).getTimezoneOffset()).toBe(zone === 'Asia/Kolkata' ? -330 : 420);
  });

  const want = expected[zone] ?? {};

  it('reads the plain date in UTC and every other text in the local zone', () => {
    expect(formatDate(LATE_UTC)).toBe(want.formatDate);
    expect(plain(formatDateTime(LATE_UTC))).toBe(want.formatDateTime);
    // 17:00 UTC is 28 February in both zones.
    expect(plain(timeOfDayText(LATE_UTC, new Date('2026-02-28T17:00:00Z')))).toBe(want.timeOfDay);
    expect(
      finishedLine({ finishedAt: LATE_UTC, status: 'COMPLETE', budgetCents: 8000, paymentStatus: 'PAID' }),
    ).toBe(want.finished);
  });

  it('dates an Inspection Authorization by the UTC calendar', () => {
    // Still 31 March 2027 on a Denver clock, but 1 April in UTC.
    expect(iaValidityDate(Date.parse('2027-04-01T03:00:00Z')).toISOString()).toBe('2029-03-31T00:00:00.000Z');
    expect(iaValidityDate(Date.parse('2027-03-31T23:59:59Z')).toISOString()).toBe('2027-03-31T00:00:00.000Z');
  });
});
