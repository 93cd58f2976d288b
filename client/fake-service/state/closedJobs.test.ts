// @vitest-environment node
// One fee to a job, the one in force when it was matched, read the same by every side's figures.
import { describe, expect, it } from 'vitest';
import { revenueOf } from '../routes/deskOverview';
import { mechanicFeeCents, operatorCostCents, platformFeeCents } from './closedJobs';
import { DEFAULT_PRICING } from './deskAdminState';
import { pastJobsSeed, type ClosedJob } from './pastJobs';
import { feesAtMatch } from './rules';

const NOW = new Date('2026-12-16T17:00:00.000Z');

function closed(aircraft: string, priceCents: number, olderFeePct = 0): ClosedJob {
  return {
    jobId: `job-${aircraft}`,
    closedAt: NOW.toISOString(),
    tail: 'N208WL',
    airport: 'KAPA',
    inspectionType: null,
    operatorId: 'u-operator',
    operatorName: 'Omar Haddad',
    mechanicId: 'u-mechanic',
    mechanicName: 'Mia Torres',
    priceCents,
    ...feesAtMatch(DEFAULT_PRICING, aircraft, olderFeePct),
    partsCents: 0,
    payment: 'PAID',
    heldCents: 0,
    review: null,
  };
}

describe('the fee of a job', () => {
  it.each([
    // aircraft, price, older fee → the operator pays, the mechanic gives up, the platform keeps
    ['Cessna 208B Caravan', 87_200, 0, 100_280, 2_559, 13_080],
    ['Piper PA-28-181', 96_000, 12, 96_000, 11_520, 11_520],
    ['Piper PA-28-181', 96_000, 0, 107_520, 2_814, 11_520],
  ])('%s at %i cents, older fee %i%%', (aircraft, price, older, operatorPays, mechanicFee, platform) => {
    const job = closed(aircraft, price, older);
    expect(operatorCostCents(job)).toBe(operatorPays);
    expect(mechanicFeeCents(DEFAULT_PRICING, job)).toBe(mechanicFee);
    expect(platformFeeCents(job)).toBe(platform);
  });

  it("gives the desk's indicative fee as each job's own fee, not one rate for all", () => {
    const jobs = [closed('Cessna 208B Caravan', 87_200), closed('Piper PA-28-181', 96_000, 12)];
    expect(revenueOf(jobs).feeCents).toBe(13_080 + 11_520);
    expect(revenueOf([jobs[0]!]).feeCents).toBe(13_080);
  });

  it('puts no seeded older job on both sides', () => {
    const past = pastJobsSeed(NOW);
    const older = past.filter((j) => j.matchedFeePct > 0);
    expect(older.length).toBeGreaterThan(0);
    expect(older.every((j) => j.serviceFeePct === 0)).toBe(true);
    const n4410f = past.find((j) => j.tail === 'N4410F')!;
    expect(operatorCostCents(n4410f)).toBe(96_000);
  });
});
