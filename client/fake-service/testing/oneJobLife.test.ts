// @vitest-environment node
// One job's whole life through the service's own methods, with an operator who has just signed
// up, a mechanic and the dispatch desk side by side: at every step what one side did is what the
// others read (the phone and ratings the operator typed, amounts, statuses), and at the end the
// job is in the mechanic's ledger, CSV, figures and level, in the operator's spend and in the desk's
// timeline.
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { Job, JobPostFields } from '../../src/core/api/records/job';
import { JOB_FORM } from './jobForm';
import { finishProviderPage } from './providerPage';
import { ADMIN, callService, MECHANIC, OWNER } from './testCalls';
import { clientFor } from './testClients';
import { serviceForTests } from './testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

const RITA = { fullName: 'Rita Vance', email: 'rita.vance@example.com', password: 'Caravan-de-ice-9!' };
const TAIL = 'N208RV';
const FORM: JobPostFields = {
  ...JOB_FORM,
  tailNumber: TAIL,
  airportCode: 'KAPA',
  aircraftMakeModel: 'Cessna 208B Grand Caravan',
  issueDescription: 'Prop de-ice boot delaminating on blade 2.',
  urgency: 'GROUNDED_NOW',
  certifications: ['Airframe', 'Avionics'],
  requiresIA: true,
  budget: '',
  matchMode: 'CHOOSE',
  locationAddress: 'East ramp, spot 7',
  contactName: 'Rita Vance',
  contactPhone: '303 555 0147',
  contactEmail: 'rita@example.com',
  operatorName: '',
};
const QUOTE = { hourlyRateCents: 12_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 0 };
/** 2.5 h at $125 and a $150 call-out, then a relay of $80 approved on the way. */
const PRICE = 46_250 + 8_000;
/** The Caravan is a turboprop: a 15 % service fee on the $462.50 of labour and call-out, none on the relay. */
const CHARGE = 54_250 + 6_938;
/** Card processing (2.9 % + 30¢) is all that comes off the mechanic's side. */
const FEE = Math.round(PRICE * 0.029) + 30;

const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;

describe("one job's whole life", () => {
  it('every side reads what the others did, and the closed, paid job reaches every figure', async () => {
    const signedUp = await callService(service, 'POST', '/api/v1/auth/signup', {
      body: { ...RITA, deviceLabel: 'test' },
    });
    expect(signedUp.status).toBe(201);
    const operator = clientFor(service, RITA.email);
    const mia = clientFor(service, MECHANIC);
    const desk = clientFor(service, ADMIN);
    const owner = clientFor(service, OWNER);
    const money = async () =>
      ((await owner.businessFigures()) as { now: { money: { gmvCents: number; paidJobs: number } } }).now
        .money;
    const moneyBefore = await money();
    const before = await mia.myRating();

    // Posted without a saved card: the hold waits for the card page, then is gone from the job.
    const posted = (await operator.postJob(FORM)) as { id: string; cardHoldUrl: string };
    const id = posted.id;
    expect((await job(operator, id)).cardHold).toMatchObject({ needed: true, amountCents: 15_000 });
    await finishProviderPage(posted.cardHoldUrl);
    expect((await job(operator, id)).cardHold ?? null).toBeNull();

    // What the operator ticked and typed, as each side reads it.
    for (const api of [operator, mia])
      expect(await job(api, id)).toMatchObject({ certs: 'Airframe and Avionics', requiresIA: true });
    const deskSees = async () => await desk.deskJob(id);
    expect(await deskSees()).toMatchObject({
      certificationsNeeded: 'Airframe and Avionics · Inspection Authorization',
      contact: { name: 'Rita Vance', phone: '303 555 0147', email: 'rita@example.com' },
    });

    // Mia answers; the operator sees her stars as her own level page counts them.
    await mia.respondToJob(id, 45, QUOTE, 'Boots on the truck.');
    const rating = await mia.myRating();
    const [answer] = (await job(operator, id)).responses ?? [];
    expect(answer).toMatchObject({
      avgRating: rating.avgRating,
      reviewCount: rating.reviewCount,
      topRated: false,
      totalCents: 46_250 + Math.round(46_250 * 0.15),
    });
    expect(await operator.chooseMechanic(id, 'u-mechanic', 46_250)).toBe(
      'Mia Torres is on it. $531.88 is held on your card, and they have been told to go.',
    );
    const miaSees = await job(mia, id);
    expect(miaSees).toMatchObject({
      status: 'MATCHED',
      contact: { name: 'Rita Vance', phone: '303 555 0147' },
      youKeepCents: 46_250 - (Math.round(46_250 * 0.029) + 30),
      feePct: 0,
      deductionLabel: 'card processing (2.9% + 30¢)',
    });
    // Mia keeps her number from customers; dispatch always has it.
    expect((await job(operator, id)).mechanic).toMatchObject({ fullName: 'Mia Torres', phone: null });
    expect(await deskSees()).toMatchObject({ mechanic: { fullName: 'Mia Torres', phone: '720 555 0142' } });

    // On the way, at work, a part found, the operator told in the conversation.
    await mia.advanceJob(id, 'EN_ROUTE');
    await mia.advanceJob(id, 'IN_PROGRESS');
    await mia.askForMore(id, {
      extraHoursTenths: 0,
      extraPartsCents: 8_000,
      nonReturnablePartsCents: 0,
      reason: 'The de-ice timer relay is burnt.',
    });
    await operator.sendMessage(id, 'The hangar door code is 4512.');
    expect((await job(mia, id)).messages?.map((m) => m.body)).toContain('The hangar door code is 4512.');
    for (const api of [operator, mia]) expect((await job(api, id)).status).toBe('IN_PROGRESS');

    // The close-out promises what the job page promises. With the ask still waiting, the card the
    // hold saved is not charged at once.
    const keptBefore = 46_250 - (Math.round(46_250 * 0.029) + 30);
    expect((await job(mia, id)).youKeepCents).toBe(keptBefore);
    const terms = (await mia.closeOutTerms(id)) as { money: Record<string, unknown> };
    expect(terms.money).toMatchObject({ youKeepCents: keptBefore, mayChargeSavedCard: false });
    await mia.closeOut(id, {
      workPerformed: 'Replaced the de-ice boot on blade 2 and the timer relay; tested the system.',
      workCompletedAt: '2026-12-16',
      confirmLogbookEntries: true,
      adCompliance: [],
    });
    for (const api of [operator, mia])
      expect(await job(api, id)).toMatchObject({ status: 'COMPLETE', paymentStatus: 'UNPAID' });

    // The operator approves the part: the price, the charge and the share follow. She pays.
    const [change] = (await job(operator, id)).priceChanges ?? [];
    await operator.answerPriceChange(id, change!.id, true);
    expect((await job(operator, id)).chargeCents).toBe(CHARGE);
    expect((await job(mia, id)).youKeepCents).toBe(PRICE - FEE);
    const { checkoutUrl } = (await operator.startPayment(id)) as { checkoutUrl: string };
    await finishProviderPage(checkoutUrl);
    for (const api of [operator, mia])
      expect(await job(api, id)).toMatchObject({ status: 'COMPLETE', paymentStatus: 'PAID' });
    await operator.leaveReview(id, 5, 'Quick and clear about the relay.');

    // The mechanic's ledger, its CSV, her figures and her level all hold the job.
    const ledger = await mia.earningsLedger();
    expect(ledger.lines[0]).toMatchObject({
      jobId: id,
      tail: TAIL,
      counterparty: 'Rita Vance',
      grossCents: PRICE,
      feeCents: FEE,
      netCents: PRICE - FEE,
    });
    const csv = (await mia.earningsCsv()) as { csv: string };
    expect(csv.csv.split('\r\n')[1]).toBe(
      `2026-12-16,${TAIL},Maintenance,Rita Vance,542.50,${(FEE / 100).toFixed(2)},${((PRICE - FEE) / 100).toFixed(2)},0.00`,
    );
    expect(csv.csv).not.toMatch(/ANNUAL|HUNDRED_HOUR/);
    const after = await mia.myRating();
    expect(after).toMatchObject({ jobs: (before.jobs ?? 0) + 1, reviewCount: before.reviewCount + 1 });
    expect(after.recent[0]).toMatchObject({ rating: 5, comment: 'Quick and clear about the relay.' });
    expect(await mia.earnings()).toMatchObject({ jobs: (before.jobs ?? 0) + 1 });

    // The operator's spend holds it at what her card paid.
    const spend = await operator.spendLedger();
    expect(spend.lines).toEqual([
      expect.objectContaining({
        jobId: id,
        costCents: CHARGE,
        paidCents: CHARGE,
        counterparty: 'Mia Torres',
      }),
    ]);
    expect(((await operator.spendCsv()) as { csv: string }).csv.split('\r\n')[1]).toMatch(/,Paid$/);

    // The desk: every status the job passed through, the payment, and the one rating.
    const seen = await deskSees();
    expect((seen.timeline as { status: string }[]).map((e) => e.status)).toEqual([
      'SUBMITTED',
      'MATCHED',
      'EN_ROUTE',
      'IN_PROGRESS',
      'COMPLETE',
      'PAID',
    ]);
    expect(seen.payment).toMatchObject({
      status: 'PAID',
      priceCents: CHARGE,
      mechanicPayoutCents: PRICE - FEE,
    });
    // The owner's figures count it at what the card paid.
    expect(await money()).toMatchObject({
      gmvCents: moneyBefore.gmvCents + CHARGE,
      paidJobs: moneyBefore.paidJobs + 1,
    });
    const levels = (await desk.deskLevels()) as { requests: { mechanicId: string; jobs: number }[] };
    expect(levels.requests.find((r) => r.mechanicId === 'u-mechanic')).toMatchObject({
      jobs: (before.jobs ?? 0) + 1,
    });
  });
});
