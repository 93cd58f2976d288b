// The jobs closed out before the stand-in's own records begin, for the demo seed: each is the
// record a close-out leaves (closedJobs.ts), with the fee the rules gave it when it was matched
// and the review its operator left, so that the ledgers, the levels and the desk count them the
// way they count a job closed out today.
import { DEFAULT_PRICING } from './deskAdminState';
import { feesAtMatch, ladderOf, rungReached } from './rules';
import type { Level } from '../../src/core/api/records/workSettings';

/** A job closed out, as the money and the levels count it. */
export interface ClosedJob {
  jobId: string;
  closedAt: string;
  tail: string;
  airport: string;
  inspectionType: string | null;
  operatorId: string | null;
  operatorName: string;
  mechanicId: string | null;
  mechanicName: string;
  /** The agreed price, or the cost the summary recorded; null when neither was given. */
  priceCents: number | null;
  /** The service fee the operator pays on top, in percent; 0 on a job matched before it began. */
  serviceFeePct: number;
  /** The first-rebooking promotion in percent; 0 on every job but one per operator. */
  promotionPct: number;
  /** The platform fee on the mechanic when the job was matched; 0 since mechanics pay none. */
  matchedFeePct: number;
  /** The parts within the price, as the summary recorded them; 0 when it named none. */
  partsCents: number;
  /** UNPAID: not paid by card here (still to pay, or settled directly). */
  payment: 'PAID' | 'UNPAID' | 'REFUNDED';
  /** Paid by card, but not yet sent on to the mechanic (payouts not set up when it was paid). */
  heldCents: number;
  review: { rating: number; comment: string; at: string } | null;
}

/** A job closed out before these records begin: the same record. */
export type PastJob = ClosedJob;

const DAY_MS = 86_400_000;

const OPERATOR = { operatorId: 'u-operator', operatorName: 'Omar Haddad' };
/** An operator with one paid job behind her: her next one is her first rebooking. */
const TESS = { operatorId: 'u-twostep', operatorName: 'Tess Nguyen' };
const MIA = { mechanicId: 'u-mechanic', mechanicName: 'Mia Torres' };
const MAX = { mechanicId: 'u-mechanic-2', mechanicName: 'Max Keller' };
const outside = (operatorName: string) => ({ operatorId: null, operatorName });

/** A past job's own facts; its fees follow from the day it was matched and the mechanic's level then. */
type Fields = Partial<Omit<PastJob, 'serviceFeePct' | 'matchedFeePct'>> &
  Pick<PastJob, 'jobId' | 'tail' | 'operatorName' | 'mechanicName'> & { level?: Level };

/** Roster mechanics' past work: how many reviewed jobs each has and their average. */
const ROSTER_RECORDS: readonly { mechanicId: string; mechanicName: string; jobs: number; avg: number }[] = [
  { mechanicId: 'u-mech-ben', mechanicName: 'Ben Okafor', jobs: 18, avg: 4.6 },
  { mechanicId: 'u-mech-cara', mechanicName: 'Cara Lindqvist', jobs: 41, avg: 4.9 },
  { mechanicId: 'u-mech-eli', mechanicName: 'Eli Navarro', jobs: 6, avg: 3.8 },
  { mechanicId: 'u-mech-hana', mechanicName: 'Hana Sato', jobs: 9, avg: 4.2 },
];

const OUTSIDE_OPERATORS = [
  'Front Range Flight School, LLC',
  'Café Aviation',
  'Rocky Mountain Charter',
  'Mesa Air Works',
];

/** `count` whole-star ratings whose average is `avg` to the nearest count-th. */
function ratingsAveraging(count: number, avg: number): number[] {
  const base = Math.floor(avg);
  const higher = Math.round((avg - base) * count);
  return Array.from({ length: count }, (_, i) => (i < higher ? Math.min(5, base + 1) : base));
}

/** Makes the past jobs closed out a number of days before `now`, and their operators' reviews. */
function pastJobsBefore(now: Date) {
  const at = (daysAgo: number) => new Date(now.getTime() - daysAgo * DAY_MS).toISOString();
  const pricing = DEFAULT_PRICING;
  return {
    past: (daysAgo: number, aircraft: string, { level = 'CERTIFIED', ...fields }: Fields): PastJob => ({
      closedAt: at(daysAgo),
      airport: 'KAPA',
      inspectionType: null,
      operatorId: null,
      mechanicId: null,
      priceCents: null,
      partsCents: 0,
      payment: 'PAID',
      heldCents: 0,
      review: null,
      promotionPct: 0,
      // Matched the day it was closed out.
      ...feesAtMatch(pricing, aircraft, level, at(daysAgo)),
      ...fields,
    }),
    /** The level a mechanic stood on with this many jobs behind them at this average. */
    levelWith: (jobs: number, stars: number): Level =>
      rungReached(ladderOf(pricing), jobs, stars, false).level,
    review: (daysAgo: number, rating: number, comment = '') => ({ rating, comment, at: at(daysAgo) }),
  };
}

type PastJobMaker = ReturnType<typeof pastJobsBefore>;

/** Mia's recent work, for Omar and for operators outside the service. */
function miaRecentJobs({ past, review }: PastJobMaker): PastJob[] {
  return [
    past(2, 'Cessna 172S', {
      jobId: 'job-e-1',
      tail: 'N512QV',
      ...OPERATOR,
      ...MIA,
      priceCents: 64_000,
      review: review(2, 5, 'Found the mag timing off and had us flying by lunch.'),
    }),
    past(9, 'Cirrus SR22', {
      jobId: 'job-e-2',
      tail: 'N24SR',
      airport: 'KBJC',
      inspectionType: 'ANNUAL',
      ...outside('Front Range Flight School, LLC'),
      ...MIA,
      priceCents: 182_500,
      heldCents: 12_000,
      review: review(9, 5),
    }),
    past(17, 'Beechcraft Bonanza', {
      jobId: 'job-e-3',
      tail: 'N733JB',
      ...outside('Café Aviation'),
      ...MIA,
      priceCents: 41_250,
      payment: 'UNPAID',
      review: review(17, 4, 'Clear about the parts before ordering.'),
    }),
    past(26, 'Cessna 172S', {
      jobId: 'job-s-3',
      tail: 'N512QV',
      ...OPERATOR,
      ...MIA,
      priceCents: 38_900,
      payment: 'UNPAID',
      review: review(26, 5),
    }),
    past(33, 'Piper PA-28-181', {
      jobId: 'job-e-4',
      tail: 'N4410F',
      airport: 'KFNL',
      inspectionType: 'HUNDRED_HOUR',
      ...OPERATOR,
      ...MIA,
      priceCents: 96_000,
      payment: 'REFUNDED',
      review: review(33, 5),
    }),
    past(48, 'Cessna 182T', {
      jobId: 'job-e-5',
      tail: 'N98TX',
      ...outside('Rocky Mountain Charter'),
      ...MIA,
      payment: 'UNPAID',
    }),
    past(75, 'Cirrus SR22', {
      jobId: 'job-e-6',
      tail: 'N24SR',
      airport: 'KBJC',
      inspectionType: 'ANNUAL',
      ...outside('Front Range Flight School, LLC'),
      ...MIA,
      priceCents: 171_000,
      review: review(75, 4),
    }),
  ];
}

/** Max's recent work for Omar. */
function maxRecentJobs({ past, review }: PastJobMaker): PastJob[] {
  return [
    past(12, 'Cirrus SR22', {
      jobId: 'job-s-2',
      tail: 'N24SR',
      airport: 'KBJC',
      inspectionType: 'ANNUAL',
      ...OPERATOR,
      ...MAX,
      priceCents: 182_500,
      review: review(12, 5),
    }),
    past(61, 'Cirrus SR22', {
      jobId: 'job-s-5',
      tail: 'N24SR',
      airport: 'KBJC',
      ...OPERATOR,
      ...MAX,
      payment: 'UNPAID',
    }),
  ];
}
/** Mia's older work, from when every job paid the Certified fee; the oldest was Tess's one job. */
function miaOlderJobs({ past, review }: PastJobMaker): PastJob[] {
  return [95, 130, 160, 200, 250, 300, 340].map((daysAgo, i) =>
    past(daysAgo, 'Cessna 172S', {
      jobId: `job-m-${i + 1}`,
      tail: 'N512QV',
      ...(daysAgo === 340 ? TESS : outside(OUTSIDE_OPERATORS[i % OUTSIDE_OPERATORS.length]!)),
      ...MIA,
      priceCents: 60_000 + i * 10_500,
      review: i < 3 ? review(daysAgo, 5) : null,
    }),
  );
}

/** Max's first jobs, which made him Proven. */
function maxFirstJobs({ past, review }: PastJobMaker): PastJob[] {
  return ratingsAveraging(8, 4.75).map((rating, i) =>
    past(20 + i * 6, 'Piper PA-28-181', {
      jobId: `job-x-${i + 1}`,
      tail: 'N77KB',
      airport: 'KBJC',
      ...outside(OUTSIDE_OPERATORS[i % OUTSIDE_OPERATORS.length]!),
      ...MAX,
      priceCents: 35_000 + i * 4_000,
      review: review(20 + i * 6, rating),
    }),
  );
}

/** The roster mechanics' past work, as many reviewed jobs each as ROSTER_RECORDS says. */
function rosterJobs({ past, review, levelWith }: PastJobMaker): PastJob[] {
  return ROSTER_RECORDS.flatMap((record) =>
    ratingsAveraging(record.jobs, record.avg).map((rating, i) =>
      past(5 + i * 4, 'Cessna 182T', {
        jobId: `job-${record.mechanicId}-${i + 1}`,
        // Newest first: the jobs after this one were not done yet.
        level: levelWith(record.jobs - 1 - i, record.avg),
        tail: 'N182RM',
        ...outside(OUTSIDE_OPERATORS[i % OUTSIDE_OPERATORS.length]!),
        mechanicId: record.mechanicId,
        mechanicName: record.mechanicName,
        priceCents: 40_000 + (i % 5) * 5_000,
        review: review(5 + i * 4, rating),
      }),
    ),
  );
}

export function pastJobsSeed(now: Date): PastJob[] {
  const maker = pastJobsBefore(now);
  return [
    ...miaRecentJobs(maker),
    ...maxRecentJobs(maker),
    ...miaOlderJobs(maker),
    ...maxFirstJobs(maker),
    ...rosterJobs(maker),
  ];
}
