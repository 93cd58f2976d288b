import { describe, expect, it } from 'vitest';
import type { LadderLevel, RatingSummary } from '../../core/api/records/workSettings';
import {
  climbSteps,
  dollarsText,
  exampleKeepCents,
  groupLevelsByPayout,
  joinWithAnd,
  levelTagline,
  levelTier,
  nextLevelSentence,
  parseLadder,
  payoutSpeedShort,
  payoutWord,
  processingText,
} from './ladderText';
import { LADDER, rung } from '../../../test/fixtures/ladder';

// Two rungs whose payout words differ only in case share a group.
const SAME_WORD_LADDER: LadderLevel[] = [
  rung({ level: 'CERTIFIED', name: 'Certified', minJobs: 0, minRating: 0, payouts: 'weekly, every Friday' }),
  rung({ level: 'PROVEN', name: 'Proven', payouts: 'Weekly, every Friday' }),
  rung({
    level: 'TOP_RATED',
    name: 'Top Rated',
    minJobs: 25,
    minRating: 4.8,
    payouts: 'Twice a week, Tuesdays and Fridays',
  }),
  rung({ level: 'ELITE', name: 'Elite', minJobs: 75, minRating: 4.9, payouts: 'Daily, every business day' }),
];

describe("the ladder's words", () => {
  it('gives taglines by place, the last rung always the top one', () => {
    expect([0, 1, 2, 3].map((i) => levelTagline(i, 4))).toEqual([
      'Where everyone starts',
      'Your first badge',
      'Paid sooner',
      'Paid the soonest',
    ]);
    expect([0, 1, 2, 3, 4].map((i) => levelTagline(i, 6))).toEqual([
      'Where everyone starts',
      'Your first badge',
      'Paid sooner',
      'Paid sooner',
      'Paid sooner',
    ]);
    expect(levelTagline(1, 2)).toBe('Paid the soonest');
  });

  it.each([
    ['twice a week, Tuesday and Friday', '2× a week', 'Twice a week'],
    ['TWICE weekly', '2× a week', 'TWICE weekly'],
    ['  weekly, every Friday', 'Weekly', 'Weekly'],
    ['every business day', 'Every business day', 'Every business day'],
    ['TWICE a week, Tuesdays', '2× a week', 'TWICE a week'],
    ['daily, every business day', 'Daily', 'Daily'],
  ])('%j is %j for short', (payouts, short, word) => {
    expect(payoutSpeedShort(payouts)).toBe(short);
    expect(payoutWord(payouts)).toBe(word);
  });

  it('groups rungs by their payout word in ladder order', () => {
    expect(groupLevelsByPayout(LADDER)).toEqual([
      { word: 'Weekly', full: 'weekly, every Friday', levels: ['Certified'] },
      { word: 'Twice a week', full: 'Twice a week, Tuesday and Friday', levels: ['Proven', 'Top Rated'] },
      { word: 'Instantly', full: 'instantly, when the operator pays', levels: ['Elite'] },
    ]);
    expect(groupLevelsByPayout(SAME_WORD_LADDER).map((g) => [g.word, g.levels])).toEqual([
      ['Weekly', ['Certified', 'Proven']],
      ['Twice a week', ['Top Rated']],
      ['Daily', ['Elite']],
    ]);
  });

  it('joins names with commas and a last "and"', () => {
    expect(joinWithAnd([])).toBe('');
    expect(joinWithAnd(['A'])).toBe('A');
    expect(joinWithAnd(['A', 'B'])).toBe('A and B');
    expect(joinWithAnd(['A', 'B', 'C'])).toBe('A, B and C');
  });

  it('writes the climb step by step', () => {
    expect(climbSteps(LADDER.slice(0, 2))).toEqual([
      { when: 'Approved', status: 'Certificate and ID checked', level: 'Certified', detail: 'Paid weekly' },
      { when: '10 jobs', status: '4.5★ or better', level: 'Proven', detail: 'Paid twice a week' },
    ]);
    expect(climbSteps(SAME_WORD_LADDER.slice(0, 2))).toEqual([
      { when: 'Approved', status: 'Certificate and ID checked', level: 'Certified', detail: 'Paid weekly' },
      { when: '10 jobs', status: '4.5★ or better', level: 'Proven', detail: 'Paid weekly' },
    ]);
  });

  it.each<[Partial<LadderLevel> | undefined, string, number]>([
    [undefined, '2.9% + 30¢', 63_085],
    [{}, '2.9% + 30¢', 63_085],
    [{ processingBps: 300 }, '3% + 30¢', 63_020],
    [{ processingBps: 300, processingFixedCents: 30 }, '3% + 30¢', 63_020],
    [{ processingBps: 250, processingFixedCents: 30 }, '2.5% + 30¢', 63_345],
    [{ processingBps: 295, processingFixedCents: 30 }, '2.95% + 30¢', 63_052],
    [{ processingBps: 0, processingFixedCents: 0 }, '0%', 65_000],
    [{ processingBps: 100_000, processingFixedCents: 30 }, '1000% + 30¢', 0],
  ])('processing %o reads %s and keeps %i cents of the example', (fields, text, keep) => {
    const top = fields && rung(fields);
    expect(processingText(top)).toBe(text);
    expect(exampleKeepCents(top)).toBe(keep);
  });

  it.each([
    [63_085, '$630.85'],
    [65_000, '$650'],
    [6_500_000, '$65,000'],
  ])('%i cents reads %s', (cents, text) => {
    expect(dollarsText(cents)).toBe(text);
  });

  it('places a level on the ladder, capped at 3 and 0 when absent', () => {
    expect(levelTier(LADDER, 'TOP_RATED')).toBe(2);
    expect(levelTier(LADDER, 'NOPE')).toBe(0);
    expect(levelTier([...LADDER, rung({ level: 'LEGEND' })], 'LEGEND')).toBe(3);
  });
});

describe('parseLadder', () => {
  it('keeps well-formed rungs in order and leaves the rest out', () => {
    const good = rung();
    expect(
      parseLadder([good, null, 'x', { name: 'No numbers', payouts: 'weekly' }, rung({ name: 'B' })]),
    ).toEqual([good, rung({ name: 'B' })]);
    expect(parseLadder({ rungs: [good] })).toEqual([]);
  });
});

describe('nextLevelSentence', () => {
  const summary = (next: RatingSummary['next']): RatingSummary => ({
    feePct: 0,
    avgRating: 4.6,
    reviewCount: 5,
    recent: [],
    next,
  });
  const next = (jobsToGo: number, needsStars: boolean) => ({
    level: 'TOP_RATED',
    name: 'Top Rated',
    minJobs: 25,
    minRating: 4.8,
    jobsToGo,
    needsStars,
    feePct: 10,
  });
  it.each([
    [null, false, 'The top level. Keep your stars where they are to stay here.'],
    [next(1, true), false, '1 more job, and 4.8 stars or better, for Top Rated.'],
    [next(11, false), false, '11 more jobs at this standard for Top Rated.'],
    [next(0, true), true, 'Your jobs and stars reach Elite. Elite is by request, and dispatch reviews it.'],
    [next(0, true), false, 'Bring your stars to 4.8 for Top Rated. Every 5-star job brings it closer.'],
  ])('%j (Elite within reach %s)', (n, elite, sentence) => {
    expect(nextLevelSentence(summary(n), elite)).toBe(sentence);
  });
});
