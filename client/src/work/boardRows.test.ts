import { describe, expect, it } from 'vitest';
import { jobListItemFixture as row } from '../../test/fixtures';
import {
  acceptQuestion,
  firstCallLine,
  groupBoardPins,
  othersFirstCallSeconds,
  workingAwayNotice,
} from './boardRows';

const NOW = Date.parse('2026-12-16T17:00:00.000Z');
const inSeconds = (s: number) => new Date(NOW + s * 1000).toISOString();

describe('first-call lines', () => {
  it.each([
    ['no first call', null, 0, null],
    ['mine', { until: inSeconds(245), mine: true }, 0, 'First call: yours alone to accept for 4:05.'],
    [
      "another mechanic's",
      { until: inSeconds(61), mine: false },
      61,
      'A nearer mechanic has first call. Open to everyone in 1:01.',
    ],
    ['run out', { until: inSeconds(-1), mine: false }, 0, null],
    [
      'part of a second left rounds up',
      { until: new Date(NOW + 200).toISOString(), mine: false },
      1,
      expect.any(String),
    ],
  ])('%s', (_, firstCall, seconds, line) => {
    const job = row({ firstCall });
    expect(othersFirstCallSeconds(job, NOW)).toBe(seconds);
    expect(firstCallLine(job, NOW)).toEqual(line);
  });
});

describe('groupBoardPins', () => {
  it('keeps one pin per airport in order, counting, marking urgent and offered; skips rows without a point', () => {
    const pins = groupBoardPins(
      [
        row({ id: 'a', airport: 'KBJC', lat: 39.9, lng: -105.1, urgency: 'WITHIN_24H' }),
        row({ id: 'b', airport: 'KAPA', urgency: 'SCHEDULING_AHEAD' }),
        row({ id: 'c', airport: 'KBJC', lat: 1, lng: 2, urgency: 'GROUNDED_NOW' }),
        row({
          id: 'd',
          airport: 'KAPA',
          firstCall: { until: inSeconds(30), mine: true },
          urgency: 'WITHIN_24H',
        }),
        row({ id: 'e', airport: 'KFNL', lat: null, lng: null }),
        row({
          id: 'f',
          airport: 'KCOS',
          lat: 38.8,
          lng: -104.7,
          firstCall: { until: inSeconds(30), mine: false },
        }),
        row({
          id: 'g',
          airport: 'KCOS',
          lat: 38.8,
          lng: -104.7,
          firstCall: { until: inSeconds(-5), mine: true },
        }),
      ],
      NOW,
    );
    expect(pins).toEqual([
      { airport: 'KBJC', latitude: 39.9, longitude: -105.1, count: 2, urgent: true, firstCall: false },
      { airport: 'KAPA', latitude: 39.5701, longitude: -104.8493, count: 2, urgent: false, firstCall: true },
      { airport: 'KCOS', latitude: 38.8, longitude: -104.7, count: 2, urgent: true, firstCall: false },
    ]);
  });
});

describe('workingAwayNotice', () => {
  const base = { alertBaseAirport: 'KAPA', alertBasePoint: { latitude: 39.5701, longitude: -104.8493 } };
  // One degree of latitude is about 69.09 statute miles on the service's sphere.
  const north = (degrees: number) => ({ latitude: 39.5701 + degrees, longitude: -104.8493 });

  it('shows beyond 100 miles, written with the US grouping', () => {
    const notice = workingAwayNotice(north(1.462), base);
    expect(notice?.miles).toBe(101);
    expect(notice?.line).toBe('You are about 101 miles from KAPA, where your job alerts are set.');
    expect(workingAwayNotice({ latitude: 0, longitude: 0 }, base)?.line).toMatch(
      /^You are about \d,\d{3} miles/,
    );
  });

  it('stays quiet at 100 miles, without a fix or without an alert base', () => {
    expect(workingAwayNotice(north(1.4474), base)).toBeNull();
    expect(workingAwayNotice(null, base)).toBeNull();
    expect(workingAwayNotice(north(5), { alertBaseAirport: 'KAPA', alertBasePoint: null })).toBeNull();
    expect(
      workingAwayNotice(north(5), { alertBaseAirport: null, alertBasePoint: base.alertBasePoint }),
    ).toBeNull();
  });
});

describe('acceptQuestion', () => {
  it.each([
    [row(), "Take N512QV at KAPA for $600? The operator is told you're on it."],
    [row({ budgetCents: null }), "Take N512QV at KAPA? The operator is told you're on it."],
    [
      row({ miles: 140, beyondRadiusMiles: 100 }),
      "140 mi away, beyond the 100 mi you said you'd travel. Take N512QV at KAPA for $600? The operator is told you're on it.",
    ],
  ])('%#', (job, question) => {
    expect(acceptQuestion(job)).toBe(question);
  });
});
