// Pricing settings for the tests, each changed only where a test needs it.
import type { PricingSettings } from './pricingFields';

export function pricingFixture(fields: Partial<PricingSettings> = {}): PricingSettings {
  return {
    pistonSingleFeePct: 12,
    pistonTwinFeePct: 13,
    turbopropFeePct: 15,
    jetFeePct: 18,
    helicopterFeePct: 15,
    otherAircraftFeePct: 12,
    processingBps: 290,
    processingFixedCents: 30,
    standardFeePct: 12,
    provenFeePct: 10,
    provenMinJobs: 10,
    provenMinRatingTenths: 45,
    topRatedFeePct: 8,
    topRatedMinJobs: 30,
    topRatedMinRatingTenths: 47,
    eliteFeePct: 6,
    eliteMinJobs: 75,
    eliteMinRatingTenths: 48,
    rebookDiscountPct: 10,
    postingHoldPct: 20,
    postingHoldFlatCents: 15_000,
    ...fields,
  };
}
