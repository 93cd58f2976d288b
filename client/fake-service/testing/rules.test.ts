// @vitest-environment node
// The service's money and level rules, each from the one pricing record: the table of each rule,
// then the owner's change of the record reaching every answer that quotes it.
import { describe, expect, it } from 'vitest';
import { DEFAULT_PRICING } from '../state/deskAdminState';
import {
  averageStars,
  chargeOn,
  ladderOf,
  mechanicKeepCents,
  postingHoldCents,
  processingText,
  rungReached,
  serviceFeePct,
} from '../state/rules';
import { callService, OWNER, signInToService } from './testCalls';
import { serviceForTests } from './testService';

const service = serviceForTests({ now: () => new Date('2026-12-16T17:00:00.000Z') });
const API = '/api/v1';

describe('the rules of the pricing record', () => {
  it.each([
    ['Cessna 172S', 12],
    ['Cessna 421C Golden Eagle', 13],
    ['Cessna 208B Grand Caravan', 15],
    ['Pilatus PC-12/47E', 15],
    ['Citation CJ3', 18],
    ['Robinson R44 Raven II', 15],
    ['Beechcraft Baron 58', 13],
    ['Something home-built', 12],
  ])('the service fee on a %s is %i%%, by its class', (aircraft, pct) => {
    expect(serviceFeePct(DEFAULT_PRICING, aircraft)).toBe(pct);
  });

  it.each([
    // price, what the operator pays at 15 %, what the mechanic keeps
    [46_250, 53_188, 44_879],
    [87_200, 100_280, 84_641],
    [100, 115, 67],
    [20, 23, 0],
  ])(
    'a price of %i cents: the operator pays %i, the mechanic keeps %i (card processing only)',
    (price, pays, keeps) => {
      expect(
        chargeOn({ priceCents: price, partsCents: 0, serviceFeePct: 15, promotionPct: 0 }).chargeCents,
      ).toBe(pays);
      expect(mechanicKeepCents(DEFAULT_PRICING, price)).toBe(keeps);
    },
  );

  it.each([
    // price, parts, fee %, promotion % → service fee, discount, charge
    // 2.5 h at $95, $150 call-out and $42.50 of parts on a piston single.
    [43_000, 4_250, 12, 0, 4_650, 0, 47_650],
    // A $500 quote with $200 of parts.
    [50_000, 20_000, 12, 0, 3_600, 0, 53_600],
    // The same with the first-rebooking promotion, out of the fee.
    [50_000, 20_000, 12, 10, 3_600, 3_000, 50_600],
    // A promotion above the fee takes the fee and no more.
    [50_000, 20_000, 12, 20, 3_600, 3_600, 50_000],
    // Parts only: no fee, so nothing to take a promotion from.
    [20_000, 20_000, 12, 10, 0, 0, 20_000],
    // Parts said to be above the price are the whole price, never a negative fee.
    [10_000, 12_000, 12, 0, 0, 0, 10_000],
  ])(
    '%i cents with %i of parts at %i%%, promotion %i%%: fee %i, off %i, charged %i',
    (price, parts, fee, promotion, serviceFee, discount, charge) => {
      expect(
        chargeOn({ priceCents: price, partsCents: parts, serviceFeePct: fee, promotionPct: promotion }),
      ).toEqual({
        priceCents: price,
        partsCents: Math.min(parts, price),
        serviceFeeCents: serviceFee,
        discountCents: discount,
        chargeCents: charge,
      });
    },
  );

  it.each([
    [{ processingBps: 290, processingFixedCents: 30 }, '2.9% + 30¢'],
    [{ processingBps: 300, processingFixedCents: 30 }, '3% + 30¢'],
    [{ processingBps: 295, processingFixedCents: 0 }, '2.95%'],
  ])('card processing %o reads %s', (fields, text) => {
    expect(processingText({ ...DEFAULT_PRICING, ...fields })).toBe(text);
  });

  it.each([
    [0, null, false, 'CERTIFIED'],
    [9, 5, false, 'CERTIFIED'],
    [10, 4.5, false, 'PROVEN'],
    [10, 4.49, false, 'CERTIFIED'],
    [30, 4.7, false, 'TOP_RATED'],
    [29, 5, false, 'PROVEN'],
    [200, 5, false, 'TOP_RATED'],
    [3, 4, true, 'ELITE'],
  ])('%i jobs at %s stars (Elite granted: %s) stand on %s', (jobs, stars, elite, level) => {
    expect(rungReached(ladderOf(DEFAULT_PRICING), jobs, stars, elite).level).toBe(level);
  });

  it('counts stars over the 20 most recent reviews', () => {
    expect(averageStars([...Array(20).fill(5), 1, 1, 1])).toBe(5);
    expect(averageStars([5, 4])).toBe(4.5);
    expect(averageStars([])).toBeNull();
  });

  it('holds a share of the budget on the card when a job is posted, a flat sum without one', () => {
    expect(postingHoldCents(DEFAULT_PRICING, 45_000)).toBe(9_000);
    expect(postingHoldCents(DEFAULT_PRICING, null)).toBe(15_000);
  });
});

describe("the owner's pricing reaches every answer that quotes it", () => {
  it('moves the ladder, the service fees, the help figures and what a mechanic keeps', async () => {
    const owner = await signInToService(service, OWNER);
    const changed = {
      ...DEFAULT_PRICING,
      turbopropFeePct: 11,
      topRatedMinJobs: 25,
      topRatedMinRatingTenths: 48,
      processingBps: 300,
      postingHoldPct: 25,
    };
    const put = await callService(service, 'PUT', `${API}/admin/pricing`, { token: owner, body: changed });
    expect(put.status).toBe(200);
    const ladder = (await callService(service, 'GET', `${API}/ladder`)).body.data;
    expect(ladder.find((r: { level: string }) => r.level === 'TOP_RATED')).toMatchObject({
      minJobs: 25,
      minRating: 4.8,
    });
    expect(ladder.at(-1)).toMatchObject({ processingBps: 300, processingFixedCents: 30 });
    const fees = (await callService(service, 'GET', `${API}/service-fees`, { token: owner })).body.data;
    expect(fees).toMatchObject({ TURBOPROP: 11, PISTON_SINGLE: 12 });
    const help = (await callService(service, 'GET', `${API}/help`)).body.data.values;
    expect(help).toMatchObject({
      holdPct: 25,
      processing: '3% + 30¢',
      topRatedJobs: 25,
      topRatedStars: '4.8',
    });
  });
});
