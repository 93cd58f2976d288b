// The one money rule of a job, shared by the post form's estimate and the stand-in's every answer:
// what the operator pays (the price, the service fee on labour and call-out, never on parts, less
// the rebooking promotion), what the platform keeps, and what the mechanic keeps after card
// processing. Integer cents throughout.

/** What a job's money rests on: its price, the parts within it and the rates it carries. */
export interface PriceTerms {
  priceCents: number;
  /** Parts money within the price: never charged a fee. */
  partsCents: number;
  /** The service fee in percent, on labour and call-out. */
  serviceFeePct: number;
  /** The first-rebooking promotion in percent of labour and call-out, 0 on any other job. */
  promotionPct: number;
}

/** What the operator pays for a job, line by line. */
export interface Charge {
  priceCents: number;
  partsCents: number;
  serviceFeeCents: number;
  discountCents: number;
  chargeCents: number;
}

/**
 * What the operator pays: the price, the service fee on labour and call-out (never on parts), less
 * the rebooking promotion, which comes out of the service fee and so never exceeds it.
 */
export function chargeOn(terms: PriceTerms): Charge {
  const price = Math.max(terms.priceCents, 0);
  const parts = Math.min(Math.max(terms.partsCents, 0), price);
  const labourAndCallOut = price - parts;
  const fee = Math.round((labourAndCallOut * terms.serviceFeePct) / 100);
  const discount = Math.min(fee, Math.round((labourAndCallOut * terms.promotionPct) / 100));
  return {
    priceCents: price,
    partsCents: parts,
    serviceFeeCents: fee,
    discountCents: discount,
    chargeCents: price + fee - discount,
  };
}

/** What the operator pays for a price with these parts in it, at a job's rates. */
export const chargeAtRates = (
  rates: { serviceFeePct: number; promotionPct?: number },
  priceCents: number,
  partsCents: number,
): Charge =>
  chargeOn({
    priceCents,
    partsCents,
    serviceFeePct: rates.serviceFeePct,
    promotionPct: rates.promotionPct ?? 0,
  });

/** The level fee an older job's mechanic paid: on labour and call-out, never on parts. */
export const levelFeeCents = (charge: Charge, matchedFeePct: number): number =>
  Math.round(((charge.priceCents - charge.partsCents) * matchedFeePct) / 100);

/** What the platform keeps of a job: the service fee less the promotion, or an older job's level fee. */
export const platformShareCents = (charge: Charge, matchedFeePct: number): number =>
  charge.serviceFeeCents - charge.discountCents + levelFeeCents(charge, matchedFeePct);

/** The card company's rate: a share in basis points and fixed cents per payment. */
export interface ProcessingRate {
  processingBps: number;
  processingFixedCents: number;
}

/** Card processing on an amount: its share and the fixed cents, never more than the amount. */
export function processingCents(rate: ProcessingRate, cents: number): number {
  const fee = Math.round((cents * rate.processingBps) / 10_000) + rate.processingFixedCents;
  return Math.min(Math.max(cents, 0), fee);
}

/** What a mechanic keeps of an amount paid by card: the whole of it, less card processing. */
export const mechanicKeepCents = (rate: ProcessingRate, cents: number): number =>
  cents - processingCents(rate, cents);
