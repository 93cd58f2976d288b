import { describe, expect, it } from 'vitest';
import { firstCallWindowText, formatMinSec, secondsUntil } from './firstCall';
import { dayAfter, iaValidityDate } from './inspection';
import {
  jobStatusLabel,
  PRICE_CHANGE_STATUS_LABELS,
  STATUS_PROGRESS,
  statusOrEventLabel,
  TRACKER_STEPS,
  urgencyLabel,
} from './labels';
import { joinMakes, splitMakes, workChoicesApplied, workChoicesLine } from './workChoices';

describe('words for codes', () => {
  it.each([
    ['SUBMITTED', 'Submitted'],
    ['EN_ROUTE', 'En route'],
    ['IN_PROGRESS', 'In progress'],
    ['CARD_HELD', 'Card hold'],
    ['PAID', 'Payment'],
    ['UNPAID', 'Payment'],
    ['REFUNDED', 'Refund'],
    ['PRICE', 'Price change'],
    ['SOMETHING_NEW', 'SOMETHING_NEW'],
    ['toString', 'toString'],
  ])('%s reads %s', (code, word) => {
    expect(statusOrEventLabel(code)).toBe(word);
    expect(jobStatusLabel(code)).toBe(word);
  });

  it('names urgencies and keeps unknown ones as they are', () => {
    expect(['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD', 'LATER'].map(urgencyLabel)).toEqual([
      'Grounded now',
      'Within 24 hours',
      'Scheduling ahead',
      'LATER',
    ]);
    expect(PRICE_CHANGE_STATUS_LABELS.WITHDRAWN).toBe('Taken back');
    expect(STATUS_PROGRESS.CANCELLED).toBeUndefined();
    expect(TRACKER_STEPS).toEqual(['Matched', 'On the way', 'Working', 'Done']);
  });
});

describe('first-call texts', () => {
  it.each([
    [undefined, '5 minutes'],
    [300, '5 minutes'],
    [60, '1 minute'],
    [120, '2 minutes'],
    [90, '90 seconds'],
    [59, '59 seconds'],
    [1, '1 second'],
    [0, '0 seconds'],
  ])('a window of %s seconds reads %s', (seconds, text) => {
    expect(firstCallWindowText(seconds)).toBe(text);
  });

  it.each([
    [245, '4:05'],
    [65, '1:05'],
    [59, '0:59'],
    [0, '0:00'],
    [720, '12:00'],
  ])('formatMinSec of %s is %s', (seconds, text) => {
    expect(formatMinSec(seconds)).toBe(text);
  });

  it.each([
    [1000, 1],
    [1001, 2],
    [1, 1],
    [0, 0],
    [-5000, 0],
  ])('secondsUntil %s ms ahead is %s', (ms, seconds) => {
    const now = Date.parse('2026-06-15T18:00:00Z');
    expect(secondsUntil(new Date(now + ms).toISOString(), now)).toBe(seconds);
    expect(secondsUntil(new Date(now + ms).toISOString(), new Date(now))).toBe(seconds);
  });

  it('counts an unreadable end as no time left', () => {
    expect(secondsUntil('soon', Date.now())).toBe(0);
  });
});

describe('iaValidityDate', () => {
  it.each([
    ['2026-01-01T00:00:00Z', '2027-03-31'],
    ['2026-12-31T23:59:59Z', '2027-03-31'],
    ['2027-03-31T00:00:00Z', '2027-03-31'],
    ['2027-03-31T23:59:59Z', '2027-03-31'],
    ['2027-04-01T00:00:00Z', '2029-03-31'],
    ['2027-01-15T12:00:00Z', '2027-03-31'],
    ['2025-05-01T00:00:00Z', '2027-03-31'],
    ['2028-02-29T00:00:00Z', '2029-03-31'],
  ])('on %s an authorization runs to %s', (now, date) => {
    expect(iaValidityDate(new Date(now)).toISOString()).toBe(`${date}T00:00:00.000Z`);
  });

  it('dayAfter adds one day of milliseconds', () => {
    expect(dayAfter(0)).toBe(86_400_000);
    expect(dayAfter(new Date(1000))).toBe(86_401_000);
  });
});

describe('makes and work choices', () => {
  it('splits at commas and line breaks and squeezes white space', () => {
    expect(splitMakes(' Bell ,Robinson\n\n  de   Havilland\r\nCessna,, ')).toEqual([
      'Bell',
      'Robinson',
      'de Havilland',
      'Cessna',
    ]);
    expect(splitMakes('  ')).toEqual([]);
    expect(joinMakes(['Bell', 'de Havilland'])).toBe('Bell, de Havilland');
  });

  it.each([
    [null, null, false],
    [undefined, null, false],
    [
      { applied: true, summary: 'Robinson, Airframe' },
      { line: 'Showing the work you chose: Robinson, Airframe.', button: 'Show all jobs', all: true },
      true,
    ],
    [
      { applied: false, summary: 'Robinson' },
      { line: 'Showing all jobs.', button: 'Back to the work you chose', all: false },
      false,
    ],
  ])('%j', (choices, line, applied) => {
    expect(workChoicesLine(choices)).toEqual(line);
    expect(workChoicesApplied(choices)).toBe(applied);
  });
});
