// @vitest-environment node
// One fee to a job, the one in force when it was matched, read the same by every side's figures.
import { describe, expect, it } from 'vitest';
import { revenueOf } from '../routes/deskOverview';
import { mechanicFeeCents, operatorCostCents, platformFeeCents } from './closedJobs';
import { DEFAULT_PRICING } from './deskAdminState';
import { pastJobsSeed, type ClosedJob } from './pastJobs';
import { feesAtMatch, SERVICE_FEE_SINCE } from './rules';
import type { Level } from '../../src/core/api/records/workSettings';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const OCTOBER = '2026-10-20T17:00:00.000Z';

interface Made {
  partsCents?: number;
  level?: Level;
  matchedAt?: string;
  promotionPct?: number;
  payment?: ClosedJob['payment'];
}

function closed(aircraft: string, priceCents: number, made: Made = {}): ClosedJob {
  const {
    partsCents = 0,
    level = 'CERTIFIED',
    matchedAt = NOW.toISOString(),
    promotionPct = 0,
    payment = 'PAID',
  } = made;
  return {
    jobId: `job-${aircraft}`,
    closedAt: matchedAt,
    tail: 'N208WL',
    airport: 'KAPA',
    inspectionType: null,
    operatorId: 'u-operator',
    operatorName: 'Omar Haddad',
    mechanicId: 'u-mechanic',
    mechanicName: 'Mia Torres',
    priceCents,
    ...feesAtMatch(DEFAULT_PRICING, aircraft, level, matchedAt),
    promotionPct,
    partsCents,
    payment,
    heldCents: 0,
    review: null,
  };
}

describe('the fee of a job', () => {
  it.each<[string, number, Made, number, number, number]>([
    // aircraft, price, how it was made → the operator pays, the mechanic gives up, the platform keeps
    ['Cessna 208B Caravan', 87_200, {}, 100_280, 2_559, 13_080],
    // 2.5 h at $95, $150 call-out, $42.50 parts: 12 % on the $387.50 of labour and call-out only.
    ['Cessna 172S', 43_000, { partsCents: 4_250 }, 47_650, 1_277, 4_650],
    // A $500 quote with $200 of parts, and the same on the operator's rebooking at 10 %.
    ['Cessna 172S', 50_000, { partsCents: 20_000 }, 53_600, 1_480, 3_600],
    ['Cessna 172S', 50_000, { partsCents: 20_000, promotionPct: 10 }, 50_600, 1_480, 600],
    // Matched in October: the Certified and the Proven fee off the mechanic, on labour and call-out.
    ['Piper PA-28-181', 96_000, { matchedAt: OCTOBER }, 96_000, 11_520, 11_520],
    [
      'Piper PA-28-181',
      96_000,
      { matchedAt: OCTOBER, level: 'PROVEN', partsCents: 16_000 },
      96_000,
      8_000,
      8_000,
    ],
    ['Piper PA-28-181', 96_000, {}, 107_520, 2_814, 11_520],
  ])('%s at %i cents, %o', (aircraft, price, made, operatorPays, mechanicFee, platform) => {
    const job = closed(aircraft, price, made);
    expect(operatorCostCents(job)).toBe(operatorPays);
    expect(mechanicFeeCents(DEFAULT_PRICING, job)).toBe(mechanicFee);
    expect(platformFeeCents(job)).toBe(platform);
  });

  it.each<[string, Made, number, number]>([
    // how it was paid → the operator's cost, what came off the mechanic's side
    // Settled with the mechanic directly: the $500 price alone, no service fee, nothing off.
    ['settled directly', { payment: 'UNPAID' }, 50_000, 0],
    ['settled directly, matched in October', { payment: 'UNPAID', matchedAt: OCTOBER }, 50_000, 0],
    // Refunded: the $560 charge ($500 and 12 %) went back, and no fee came off the mechanic's side,
    // as the desk counts no fee on it.
    ['refunded', { payment: 'REFUNDED' }, 56_000, 0],
    // Refunded on the older rule: the Certified 12 % would have come off the mechanic; none did.
    ['refunded, matched in October', { payment: 'REFUNDED', matchedAt: OCTOBER }, 50_000, 0],
  ])('a 50000-cent Skyhawk job %s', (_, made, operatorPays, mechanicFee) => {
    const job = closed('Cessna 172S', 50_000, made);
    expect(operatorCostCents(job)).toBe(operatorPays);
    expect(mechanicFeeCents(DEFAULT_PRICING, job)).toBe(mechanicFee);
  });

  it("gives the desk's indicative fee as each job's own fee, not one rate for all", () => {
    const jobs = [
      closed('Cessna 208B Caravan', 87_200),
      closed('Piper PA-28-181', 96_000, { matchedAt: OCTOBER }),
      closed('Cessna 172S', 43_000, { partsCents: 4_250 }),
    ];
    expect(revenueOf(jobs).feeCents).toBe(13_080 + 11_520 + 4_650);
    expect(revenueOf([jobs[0]!]).feeCents).toBe(13_080);
    expect(revenueOf([...jobs, { ...jobs[0]!, payment: 'REFUNDED' }]).feeCents).toBe(13_080 + 11_520 + 4_650);
  });

  it('walks every seeded job through the one rule by the day it was matched', () => {
    const past = pastJobsSeed(NOW);
    const levelFees = [
      DEFAULT_PRICING.standardFeePct,
      DEFAULT_PRICING.provenFeePct,
      DEFAULT_PRICING.topRatedFeePct,
      DEFAULT_PRICING.eliteFeePct,
    ];
    const older = past.filter((j) => Date.parse(j.closedAt) < Date.parse(SERVICE_FEE_SINCE));
    const newer = past.filter((j) => !older.includes(j));
    expect(older.length).toBeGreaterThan(0);
    expect(newer.length).toBeGreaterThan(0);
    for (const job of older) {
      expect(job.serviceFeePct, job.jobId).toBe(0);
      expect(levelFees, job.jobId).toContain(job.matchedFeePct);
    }
    for (const job of newer) {
      expect(job.matchedFeePct, job.jobId).toBe(0);
      expect(job.serviceFeePct, job.jobId).toBeGreaterThan(0);
    }
    // Max's and the roster's jobs matched before the date are on the older rule too.
    for (const mechanicId of ['u-mechanic-2', 'u-mech-cara'])
      expect(older.some((j) => j.mechanicId === mechanicId)).toBe(true);
    const n4410f = past.find((j) => j.tail === 'N4410F')!;
    expect(operatorCostCents(n4410f)).toBe(96_000);
    // Refunded: nothing came off Mia's side, as the desk counts no fee on it.
    expect(mechanicFeeCents(DEFAULT_PRICING, n4410f)).toBe(0);
  });

  it.each([
    ['matched in October', OCTOBER, { serviceFeePct: 0, matchedFeePct: 8 }],
    ['matched late on 17 November 2026', '2026-11-17T23:59:00.000Z', { serviceFeePct: 0, matchedFeePct: 8 }],
    [
      'matched at the start of 18 November 2026',
      '2026-11-18T00:00:00.000Z',
      { serviceFeePct: 12, matchedFeePct: 0 },
    ],
    ['matched during 18 November 2026', '2026-11-18T15:30:00.000Z', { serviceFeePct: 12, matchedFeePct: 0 }],
  ])('gives a job %s the fees of that day', (_, matchedAt, fees) => {
    expect(feesAtMatch(DEFAULT_PRICING, 'Cessna 172S', 'TOP_RATED', matchedAt)).toEqual(fees);
  });
});
