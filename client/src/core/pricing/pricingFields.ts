// The pricing settings: the fields of the form in their order, how each is shown, and the one-line
// summary of a saved record.
import type { PricingKey, PricingSettings } from '../api/records/deskPricing';

/** How a stored whole number is typed: as is, in hundredths or in tenths. */
export type PricingScale = 1 | 10 | 100;

export interface PricingField {
  key: PricingKey;
  label: string;
  note: string;
  suffix: '%' | '$' | '★' | '';
  scale: PricingScale;
}

const pct = (key: PricingKey, label: string, note: string): PricingField => ({
  key,
  label,
  note,
  suffix: '%',
  scale: 1,
});
const jobs = (key: PricingKey, label: string): PricingField => ({
  key,
  label,
  note: 'Finished jobs to reach it…',
  suffix: '',
  scale: 1,
});
const stars = (key: PricingKey, label: string): PricingField => ({
  key,
  label,
  note: '…and at least this average over their last 20 reviews.',
  suffix: '★',
  scale: 10,
});

export const PRICING_FIELDS: readonly PricingField[] = [
  pct(
    'pistonSingleFeePct',
    'Service fee: piston single',
    "Paid by the operator on labour and call-out, on top of the mechanic's price. Cessna 172, Archer, Bonanza, SR22…",
  ),
  pct('pistonTwinFeePct', 'Service fee: piston twin', 'Baron, Seneca, Cessna 310 and 340…'),
  pct('turbopropFeePct', 'Service fee: turboprop', 'King Air, PC-12, TBM, Caravan, Meridian…'),
  pct('jetFeePct', 'Service fee: jet', 'Citation, Phenom, Learjet, HondaJet, Vision Jet…'),
  pct('helicopterFeePct', 'Service fee: helicopter', 'Robinson, Bell, Airbus H125…'),
  pct(
    'otherAircraftFeePct',
    'Service fee: not recognised',
    "When what the operator typed doesn't match a class.",
  ),
  {
    key: 'processingBps',
    label: 'Card processing to the mechanic',
    note: "Off the mechanic's price, for the card company: Stripe's US rate is 2.9%. Their only deduction.",
    suffix: '%',
    scale: 100,
  },
  {
    key: 'processingFixedCents',
    label: 'Card processing, fixed',
    note: "Per job, on top of the percentage: Stripe's is $0.30.",
    suffix: '$',
    scale: 100,
  },
  pct(
    'standardFeePct',
    'Certified fee, older jobs',
    "What mechanics paid on jobs matched before 18 November 2026. New jobs don't use it.",
  ),
  pct('provenFeePct', 'Proven fee, older jobs', 'As above.'),
  jobs('provenMinJobs', 'Proven: jobs'),
  stars('provenMinRatingTenths', 'Proven: stars'),
  pct('topRatedFeePct', 'Top Rated fee, older jobs', 'As above. Top Rated is paid twice a week.'),
  jobs('topRatedMinJobs', 'Top Rated: jobs'),
  stars('topRatedMinRatingTenths', 'Top Rated: stars'),
  pct('eliteFeePct', 'Elite fee, older jobs', 'As above. Elite, the top level, is paid daily.'),
  jobs('eliteMinJobs', 'Elite: jobs'),
  stars('eliteMinRatingTenths', 'Elite: stars'),
  pct(
    'rebookDiscountPct',
    'First-rebooking promotion',
    "Off an operator's next job after their first paid one, with any mechanic. Comes out of our service fee; 0 turns it off.",
  ),
  pct(
    'postingHoldPct',
    'Posting hold',
    "Held on the operator's card when they post, like a gas pump: this share of their budget. Nothing is charged.",
  ),
  {
    key: 'postingHoldFlatCents',
    label: 'Posting hold without a budget',
    note: 'The hold when a job has no budget yet. Grows to the full price when a mechanic is matched.',
    suffix: '$',
    scale: 100,
  },
];

/** The input's step: one whole, or one of the hundredths or tenths shown. */
export const stepOf = (field: PricingField): string => (field.scale === 1 ? '1' : String(1 / field.scale));

/** The unit as a screen reader says it. */
export const UNIT_WORDS: Record<Exclude<PricingField['suffix'], ''>, string> = {
  '%': 'percent',
  $: 'US dollars',
  '★': 'stars',
};

/** Whether the field holds an amount of money, drawn "$" first. */
export const isMoney = (field: PricingField): boolean => field.suffix === '$';

/** The stored value as the input shows it; money as the client writes it, cents in two places ("0.30", "150"). */
export function shownValue(field: PricingField, stored: number): string {
  const value = stored / field.scale;
  return isMoney(field) && !Number.isInteger(value) ? value.toFixed(2) : String(value);
}

/** The typed text as the stored whole number; an emptied input stores 0. */
export function storedValue(field: PricingField, typed: string): number {
  const number = Number.parseFloat(typed);
  return Number.isFinite(number) ? Math.round(number * field.scale) : 0;
}

const CLASS_FEES: readonly PricingKey[] = [
  'pistonSingleFeePct',
  'pistonTwinFeePct',
  'turbopropFeePct',
  'jetFeePct',
  'helicopterFeePct',
  'otherAircraftFeePct',
];

/** The saved settings in one line: class fees, card processing, rebooking promotion, posting hold. */
export function pricingSummary(settings: PricingSettings): string {
  const fees = CLASS_FEES.map((key) => settings[key]);
  const low = Math.min(...fees);
  const high = Math.max(...fees);
  const fee = low === high ? `Service fee ${low}%` : `Service fee ${low}–${high}% by aircraft class`;
  const fixed = settings.processingFixedCents > 0 ? ` + ${settings.processingFixedCents}¢` : '';
  const processing = `card processing ${settings.processingBps / 100}%${fixed}`;
  const rebook =
    settings.rebookDiscountPct > 0
      ? `first rebooking ${settings.rebookDiscountPct}% off`
      : 'no rebooking promotion';
  return [fee, processing, rebook, `posting hold ${settings.postingHoldPct}%`].join(' · ');
}
