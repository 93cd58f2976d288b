// The service's money and level rules, each read from the one pricing record the owner edits: the
// fee an operator pays on top of the quote by aircraft class, card processing (the only thing
// taken off a mechanic's side), the posting hold, and the ladder of levels with its thresholds.
import { aircraftClassOf } from '../../src/core/pricing/aircraftClass';
import { AIRCRAFT_CLASSES, type AircraftClass } from '../../src/core/api/records/lookups';
import type { PricingKey } from '../../src/core/api/records/deskPricing';
import type { LadderLevel, Level } from '../../src/core/api/records/workSettings';

export {
  chargeAtRates,
  chargeOn,
  levelFeeCents,
  mechanicKeepCents,
  platformShareCents,
  processingCents,
  type Charge,
  type PriceTerms,
} from '../../src/core/pricing/charge';

export type Pricing = Readonly<Record<PricingKey, number>>;

const CLASS_FEE_KEYS: Readonly<Record<AircraftClass, PricingKey>> = {
  HELICOPTER: 'helicopterFeePct',
  JET: 'jetFeePct',
  TURBOPROP: 'turbopropFeePct',
  PISTON_TWIN: 'pistonTwinFeePct',
  PISTON_SINGLE: 'pistonSingleFeePct',
  OTHER: 'otherAircraftFeePct',
};

/** The service fee of every aircraft class, in percent, as GET /service-fees answers it. */
export function serviceFees(pricing: Pricing): Record<AircraftClass, number> {
  return Object.fromEntries(AIRCRAFT_CLASSES.map((c) => [c, pricing[CLASS_FEE_KEYS[c]]])) as Record<
    AircraftClass,
    number
  >;
}

/** The service fee, in percent, on a job for the aircraft the operator typed. */
export const serviceFeePct = (pricing: Pricing, aircraft: string): number =>
  pricing[CLASS_FEE_KEYS[aircraftClassOf(aircraft)]];

/** Jobs matched from this moment on carry the service fee; older ones their mechanic's level fee. */
export const SERVICE_FEE_SINCE = '2026-11-18T00:00:00.000Z';

/**
 * The fees of a job by the day it was matched: before the service fee began, the mechanic paid
 * the fee of their level from the pricing record and the operator no service fee; since, the
 * operator pays the service fee of the aircraft's class and the mechanic only card processing.
 * A job never carries a fee on both sides.
 */
export function feesAtMatch(pricing: Pricing, aircraft: string, level: Level, matchedAt: string) {
  return Date.parse(matchedAt) < Date.parse(SERVICE_FEE_SINCE)
    ? { serviceFeePct: 0, matchedFeePct: olderLevelFeePct(pricing, level) }
    : { serviceFeePct: serviceFeePct(pricing, aircraft), matchedFeePct: 0 };
}

/** Card processing in words: "2.9% + 30¢". */
export function processingText(pricing: Pricing): string {
  const bps = pricing.processingBps;
  const digits = bps % 100 === 0 ? 0 : bps % 10 === 0 ? 1 : 2;
  const fixed = pricing.processingFixedCents > 0 ? ` + ${pricing.processingFixedCents}¢` : '';
  return `${(bps / 100).toFixed(digits)}%${fixed}`;
}

/** The label of the deduction that replaces the fee wording on the mechanic's side of a job. */
export const processingLabel = (pricing: Pricing): string => `card processing (${processingText(pricing)})`;

/** The hold put on the operator's card when a job is posted: a share of its budget, or a flat sum. */
export const postingHoldCents = (pricing: Pricing, budgetCents: number | null): number =>
  budgetCents === null
    ? pricing.postingHoldFlatCents
    : Math.round((budgetCents * pricing.postingHoldPct) / 100);

/** A level of the ladder as answered, of one of the service's own levels. */
export type Rung = LadderLevel & { level: Level };

/** Each level's words and which fields of the pricing record give its thresholds and older fee. */
const LEVELS: readonly {
  level: Level;
  name: string;
  payouts: string;
  fee: PricingKey;
  jobs: PricingKey | null;
  stars: PricingKey | null;
}[] = [
  {
    level: 'CERTIFIED',
    name: 'Certified',
    payouts: 'weekly, every Friday',
    fee: 'standardFeePct',
    jobs: null,
    stars: null,
  },
  {
    level: 'PROVEN',
    name: 'Proven',
    payouts: 'twice a week, Tuesday and Friday',
    fee: 'provenFeePct',
    jobs: 'provenMinJobs',
    stars: 'provenMinRatingTenths',
  },
  {
    level: 'TOP_RATED',
    name: 'Top Rated',
    payouts: 'every business day, two days after the payment',
    fee: 'topRatedFeePct',
    jobs: 'topRatedMinJobs',
    stars: 'topRatedMinRatingTenths',
  },
  {
    level: 'ELITE',
    name: 'Elite',
    payouts: 'instantly, as soon as the operator pays',
    fee: 'eliteFeePct',
    jobs: 'eliteMinJobs',
    stars: 'eliteMinRatingTenths',
  },
];

/** The fee mechanics of a level paid on jobs matched before the service fee began. */
export const olderLevelFeePct = (pricing: Pricing, level: Level): number =>
  pricing[(LEVELS.find((spec) => spec.level === level) ?? LEVELS[0]!).fee];

/** The ladder, bottom rung first; the top rung carries card processing for the explainers. */
export function ladderOf(pricing: Pricing): Rung[] {
  return LEVELS.map((spec, i) => ({
    level: spec.level,
    name: spec.name,
    minJobs: spec.jobs ? pricing[spec.jobs] : 0,
    minRating: spec.stars ? pricing[spec.stars] / 10 : 0,
    payouts: spec.payouts,
    feePct: pricing[spec.fee],
    ...(i === LEVELS.length - 1
      ? { processingBps: pricing.processingBps, processingFixedCents: pricing.processingFixedCents }
      : {}),
  }));
}

/** Stars count over a mechanic's most recent reviews, this many. */
export const REVIEWS_COUNTED = 20;

/** The average of the most recent reviews (newest first), to two decimals; null without any. */
export function averageStars(ratingsNewestFirst: readonly number[]): number | null {
  const counted = ratingsNewestFirst.slice(0, REVIEWS_COUNTED);
  if (counted.length === 0) return null;
  return Math.round((counted.reduce((s, r) => s + r, 0) / counted.length) * 100) / 100;
}

/**
 * The rung a mechanic stands on: the highest one their finished jobs and stars reach, where
 * Elite is only ever granted on request.
 */
export function rungReached(
  ladder: readonly Rung[],
  jobs: number,
  stars: number | null,
  elite: boolean,
): Rung {
  let reached = ladder[0]!;
  for (const rung of ladder) {
    if (rung.level === 'ELITE') {
      if (elite) reached = rung;
      continue;
    }
    if (jobs >= rung.minJobs && (rung.minRating === 0 || (stars ?? 0) >= rung.minRating)) reached = rung;
  }
  return reached;
}
