// The ladder of levels as the tutorial and the earnings explainer read it: the rungs, and the
// words and figures made from them (payout speeds, taglines, the worked climb and the worked
// example of what a mechanic keeps).

export interface LadderLevel {
  level: string;
  name: string;
  minJobs: number;
  minRating: number;
  /** The service's sentence for the payout speed; its first comma-separated clause is the word. */
  payouts: string;
  feePct: number;
  processingBps?: number;
  processingFixedCents?: number;
}

const DEFAULT_BPS = 290;
const DEFAULT_FIXED_CENTS = 30;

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
];

/** The last rung always gets the fourth tagline; any other the one at its index, at most the third. */
export const levelTagline = (index: number, count: number): string =>
  index === count - 1 ? LEVEL_TAGLINES[3] : LEVEL_TAGLINES[Math.min(index, 2)];

/** The payouts text up to its first comma, with a capital first letter. */
export function payoutWord(payouts: string): string {
  const word = payouts.split(',')[0].trim();
  return word.charAt(0).toUpperCase() + word.slice(1);
}

/** The payout word, shortened to "2× a week" for a twice-weekly speed. */
export const payoutSpeedShort = (payouts: string): string =>
  /^twice/i.test(payoutWord(payouts)) ? '2× a week' : payoutWord(payouts);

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
  return rungs.map((rung, index) => ({
    when: index === 0 ? 'Approved' : `${rung.minJobs} jobs`,
    status: index === 0 ? 'Certificate and ID checked' : `${rung.minRating.toFixed(1)}★ or better`,
    level: rung.name,
    detail: `Paid ${payoutWord(rung.payouts).toLowerCase()}`,
  }));
}

/** The worked example: labour and call-out, and parts, in cents. */
export const EXAMPLE_JOB = { labourCents: 45_000, partsCents: 20_000 } as const;

const processingOf = (rung: LadderLevel | undefined) => ({
  bps: rung?.processingBps ?? DEFAULT_BPS,
  fixed: rung?.processingFixedCents ?? DEFAULT_FIXED_CENTS,
});

/** What a mechanic keeps of the example job after card processing. */
export function exampleKeepCents(rung: LadderLevel | undefined): number {
  const total = EXAMPLE_JOB.labourCents + EXAMPLE_JOB.partsCents;
  const { bps, fixed } = processingOf(rung);
  const fee = Math.round((total * bps) / 10_000) + fixed;
  return total - Math.min(total, fee);
}

/** Card processing in words: "2.9% + 30¢", "3%", "2.95%". */
export function processingText(rung: LadderLevel | undefined): string {
  const { bps, fixed } = processingOf(rung);
  const decimals = bps % 100 === 0 ? 0 : bps % 10 === 0 ? 1 : 2;
  const percent = `${(bps / 100).toFixed(decimals)}%`;
  return fixed > 0 ? `${percent} + ${fixed}¢` : percent;
}

/** Dollars in US style, without cents for whole dollars: "$650", "$630.85". */
export function dollarsText(cents: number): string {
  const whole = cents % 100 === 0;
  return `$${(cents / 100).toLocaleString('en-US', {
    minimumFractionDigits: whole ? 0 : 2,
    maximumFractionDigits: whole ? 0 : 2,
  })}`;
}
