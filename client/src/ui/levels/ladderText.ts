// The ladder of levels in words and sums: reading the service's answer, taglines, payout words,
// the climb, the worked example and the next-step sentence. Pure; the level page, the tutorial and
// the earnings explainer all read them.
import type { LadderLevel, RatingSummary } from '../../core/api/records/workSettings';
import { oneDecimal } from '../../core/api/apiRoutes';
import { formatMoney } from '../format/money';

/** The rungs of a ladder answer, bottom first; anything malformed is left out. */
export function parseLadder(answer: unknown): LadderLevel[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(
    (rung): rung is LadderLevel =>
      typeof rung === 'object' &&
      rung !== null &&
      typeof (rung as LadderLevel).name === 'string' &&
      typeof (rung as LadderLevel).payouts === 'string' &&
      typeof (rung as LadderLevel).minJobs === 'number' &&
      typeof (rung as LadderLevel).minRating === 'number',
  );
}

export const LEVEL_TAGLINES = [
  'Where everyone starts',
  'Your first badge',
  'Paid sooner',
  'Paid the soonest',
] as const;

/** The last rung gets the top tagline; any other the one at its index, capped at the third. */
export function levelTagline(index: number, rungs: number): string {
  if (index === rungs - 1) return LEVEL_TAGLINES[3];
  return LEVEL_TAGLINES[Math.min(index, 2)]!;
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The payouts text up to its first comma, with a capital first letter. */
export function payoutWord(payouts: string): string {
  return capitalised(payouts.split(',')[0]!.trim());
}

/** The payout word, or "2× a week" when it begins with "twice". */
export function payoutSpeedShort(payouts: string): string {
  const word = payoutWord(payouts);
  return /^twice/i.test(word) ? '2× a week' : word;
}

export interface PayoutGroup {
  word: string;
  /** The first rung's whole payouts text. */
  full: string;
  levels: string[];
}

/** One group per distinct payout word, in ladder order. */
export function groupLevelsByPayout(rungs: readonly LadderLevel[]): PayoutGroup[] {
  const groups: PayoutGroup[] = [];
  for (const rung of rungs) {
    const word = payoutWord(rung.payouts);
    const group = groups.find((g) => g.word === word);
    if (group) group.levels.push(rung.name);
    else groups.push({ word, full: rung.payouts, levels: [rung.name] });
  }
  return groups;
}

/** "A", "A and B", "A, B and C". */
export function joinWithAnd(names: readonly string[]): string {
  if (names.length <= 1) return names[0] ?? '';
  return `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}`;
}

export interface ClimbStep {
  when: string;
  status: string;
  level: string;
  detail: string;
}

export function climbSteps(rungs: readonly LadderLevel[]): ClimbStep[] {
  return rungs.map((rung, i) => ({
    when: i === 0 ? 'Approved' : `${rung.minJobs} jobs`,
    status: i === 0 ? 'Certificate and ID checked' : `${oneDecimal(rung.minRating)}★ or better`,
    level: rung.name,
    detail: `Paid ${payoutWord(rung.payouts).toLowerCase()}`,
  }));
}

/** The worked example: labour and call-out, and parts, in cents. */
export const EXAMPLE_JOB = { labourCents: 45_000, partsCents: 20_000 } as const;

const DEFAULT_BPS = 290;
const DEFAULT_FIXED_CENTS = 30;

// The usual card rate, for a rung that names none (or no rung at all).
const bpsOf = (rung: LadderLevel | undefined) => rung?.processingBps ?? DEFAULT_BPS;
const fixedOf = (rung: LadderLevel | undefined) => rung?.processingFixedCents ?? DEFAULT_FIXED_CENTS;

/** What the mechanic keeps of the example job after card processing at the rung's rate. */
export function exampleKeepCents(rung: LadderLevel | undefined): number {
  const total = EXAMPLE_JOB.labourCents + EXAMPLE_JOB.partsCents;
  const fee = Math.round((total * bpsOf(rung)) / 10_000) + fixedOf(rung);
  return total - Math.min(total, fee);
}

/** "2.9% + 30¢": the rate with as few decimals as it needs, and the fixed part when there is one. */
export function processingText(rung: LadderLevel | undefined): string {
  const bps = bpsOf(rung);
  const decimals = bps % 100 === 0 ? 0 : bps % 10 === 0 ? 1 : 2;
  const fixed = fixedOf(rung);
  return `${(bps / 100).toFixed(decimals)}%${fixed > 0 ? ` + ${fixed}¢` : ''}`;
}

/** "$630" or "$630.85": the client's money text. */
export const dollarsText = (cents: number): string => formatMoney(cents);

/** The level's place on the ladder, 0 when it is not there, at most 3. */
export function levelTier(ladder: readonly LadderLevel[], level: string | undefined): number {
  const index = ladder.findIndex((rung) => rung.level === level);
  return Math.min(Math.max(index, 0), 3);
}

const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? '' : 's'}`;

/** What the mechanic still needs for the next rung. */
export function nextLevelSentence(summary: RatingSummary, eliteWithinReach: boolean): string {
  const next = summary.next;
  if (!next) return 'The top level. Keep your stars where they are to stay here.';
  if (next.jobsToGo > 0 && next.needsStars)
    return `${plural(next.jobsToGo, 'more job')}, and ${oneDecimal(next.minRating)} stars or better, for ${next.name}.`;
  if (next.jobsToGo > 0) return `${plural(next.jobsToGo, 'more job')} at this standard for ${next.name}.`;
  if (eliteWithinReach)
    return 'Your jobs and stars reach Elite. Elite is by request, and dispatch reviews it.';
  return `Bring your stars to ${oneDecimal(next.minRating)} for ${next.name}. Every 5-star job brings it closer.`;
}
