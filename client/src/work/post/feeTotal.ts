// What the operator pays in all for a budget: the budget plus the service's fee for the aircraft's
// class, shown under the budget while the operator types.
import { aircraftClassOf } from '../../core/pricing/aircraftClass';
import type { ServiceFees } from '../../core/api/records/lookups';

export function postedTotalCents(
  budgetCents: number,
  discountCents: number,
  makeModel: string,
  fees: ServiceFees,
): number {
  const base = Math.max(0, budgetCents - Math.max(0, discountCents));
  return Math.max(0, budgetCents) + Math.round((base * fees[aircraftClassOf(makeModel)]) / 100);
}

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
  const total = postedTotalCents(Math.round(dollars * 100), 0, makeModel, fees);
  return `You'll pay ${USD.format(total / 100)} in all, our service fee included. `;
}
