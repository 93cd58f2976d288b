import { describe, expect, it } from 'vitest';
import { PRICING_FIELDS, pricingSummary, storedValue } from '../../core/pricing/pricingFields';
import { type PricingSettings } from '../../core/api/records/deskPricing';
import { pricingFixture } from '../../../test/fixtures/pricing';
import { moneyOrDash } from '../../ui/format/money';
import { hoursOrDaysText, minutesText, percentOrDash } from './figureTexts';

describe('figure texts', () => {
  it.each([
    [45, '45 min'],
    [60, '1h'],
    [125, '2h 5m'],
    [1500, '1d'],
    [2160, '2d'],
  ])('minutesText(%i) is %s', (minutes, text) => {
    expect(minutesText(minutes)).toBe(text);
  });

  it.each([
    [47, '47h'],
    [48, '2 days'],
    [59, '2 days'],
  ])('hoursOrDaysText(%i) is %s', (hours, text) => {
    expect(hoursOrDaysText(hours)).toBe(text);
  });

  it('shows null figures as a dash', () => {
    expect([percentOrDash(null), percentOrDash(0), moneyOrDash(null), moneyOrDash(12_550)]).toEqual([
      '-',
      '0%',
      '-',
      '$125.50',
    ]);
  });
});

const settings = (fields: Partial<PricingSettings> = {}) => pricingFixture(fields);
const classFees = (fee: number) => ({
  pistonSingleFeePct: fee,
  pistonTwinFeePct: fee,
  turbopropFeePct: fee,
  jetFeePct: fee,
  helicopterFeePct: fee,
  otherAircraftFeePct: fee,
});

describe('pricingSummary', () => {
  it.each([
    [
      'six equal fees',
      settings({
        ...classFees(15),
        processingBps: 290,
        processingFixedCents: 30,
        rebookDiscountPct: 10,
        postingHoldPct: 20,
      }),
      'Service fee 15% · card processing 2.9% + 30¢ · first rebooking 10% off · posting hold 20%',
    ],
    [
      'fees from 12 to 18, no fixed part, no promotion',
      settings({
        ...classFees(15),
        pistonSingleFeePct: 12,
        jetFeePct: 18,
        processingFixedCents: 0,
        rebookDiscountPct: 0,
      }),
      'Service fee 12–18% by aircraft class · card processing 2.9% · no rebooking promotion · posting hold 20%',
    ],
  ])('%s', (_case, record, text) => {
    expect(pricingSummary(record)).toBe(text);
  });
});

describe('storedValue', () => {
  const field = (key: string) => PRICING_FIELDS.find((f) => f.key === key)!;
  it.each([
    ['provenMinRatingTenths', '4.75', 48],
    ['processingFixedCents', '0.3', 30],
    ['processingBps', '2.9', 290],
    ['jetFeePct', '18', 18],
    ['eliteMinJobs', '', 0],
  ])('%s typed as "%s" stores %i', (key, typed, stored) => {
    expect(storedValue(field(key), typed)).toBe(stored);
  });

  it('lists every setting once', () => {
    expect(new Set(PRICING_FIELDS.map((f) => f.key))).toEqual(new Set(Object.keys(pricingFixture())));
    expect(PRICING_FIELDS).toHaveLength(21);
  });
});
