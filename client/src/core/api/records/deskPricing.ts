// The desk's pricing settings, as the service answers them and takes them back.

export type PricingKey =
  | 'pistonSingleFeePct'
  | 'pistonTwinFeePct'
  | 'turbopropFeePct'
  | 'jetFeePct'
  | 'helicopterFeePct'
  | 'otherAircraftFeePct'
  | 'processingBps'
  | 'processingFixedCents'
  | 'standardFeePct'
  | 'provenFeePct'
  | 'provenMinJobs'
  | 'provenMinRatingTenths'
  | 'topRatedFeePct'
  | 'topRatedMinJobs'
  | 'topRatedMinRatingTenths'
  | 'eliteFeePct'
  | 'eliteMinJobs'
  | 'eliteMinRatingTenths'
  | 'rebookDiscountPct'
  | 'postingHoldPct'
  | 'postingHoldFlatCents';

/** Whole numbers: percent, basis points, cents or tenths of a star as each key says. */
export type PricingSettings = Record<PricingKey, number> & { updatedBy?: string; updatedAt?: string };

/** The body of a pricing save: every key's whole number; who saved it and when are the service's. */
export type PricingChange = Record<PricingKey, number>;
