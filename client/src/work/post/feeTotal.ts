// What the operator pays in all for a budget: the budget plus the service's fee for the aircraft's
// class, by the one money rule, shown under the budget while the operator types.
import { aircraftClassOf } from '../../core/pricing/aircraftClass';
import { chargeOn } from '../../core/pricing/charge';
import type { ServiceFees } from '../../core/api/records/lookups';

/** What a budget costs in all at the aircraft's class fee, with a promotion in percent, if any. */
export const postedTotalCents = (
  budgetCents: number,
  makeModel: string,
  fees: ServiceFees,
  promotionPct = 0,
): number =>
  chargeOn({
    priceCents: budgetCents,
    partsCents: 0,
    serviceFeePct: fees[aircraftClassOf(makeModel)],
    promotionPct,
  }).chargeCents;

const USD = new Intl.NumberFormat('en-US', {
  style: 'currency',
  currency: 'USD',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/** "You'll pay $495.00 in all, our service fee included. ", or empty without fees or a budget. */
export function totalWithFeeText(budget: string, makeModel: string, fees: ServiceFees | null): string {
  const cleaned = budget.replace(/[$,\s]/g, '');
  const dollars = cleaned === '' ? Number.NaN : Number(cleaned);
  if (!fees || !Number.isFinite(dollars) || dollars <= 0) return '';
  const total = postedTotalCents(Math.round(dollars * 100), makeModel, fees);
  return `You'll pay ${USD.format(total / 100)} in all, our service fee included. `;
}
