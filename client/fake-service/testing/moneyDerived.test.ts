// @vitest-environment node
// The worked examples of a job's money, with their literal amounts, as every role reads them: an
// ask approved on a paid job, a price changed before payment, parts recorded at close-out, the
// agreed price on the close-out form, what a candidate is shown, and the cancellation fee for a
// mechanic's time. Every figure is a view of the job's terms and what happened to it.
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { Job, JobPostFields } from '../../src/core/api/records/job';
import { JOB_FORM } from './jobForm';
import { finishProviderPage } from './providerPage';
import { ADMIN, callService, MECHANIC, OPERATOR, OWNER, TWO_STEP_OPERATOR } from './testCalls';
import { clientFor } from './testClients';
import { serviceForTests } from './testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;
const clientOf = (email: string) => clientFor(service, email);

const NEW_OPERATOR = {
  fullName: 'Nina Ortiz',
  email: 'nina.ortiz@example.com',
  password: 'Skyhawk-mags-42!',
};
const CLOSE_OUT = {
  workPerformed: 'Replaced the starter contactor.',
  workCompletedAt: '2026-12-16',
  confirmLogbookEntries: true,
  adCompliance: [],
};

/** A new operator (no promotion) posts a first-come job at this budget; Mia takes it. */
async function postedAndTaken(budget: string, fields: Partial<JobPostFields> = {}) {
  const signedUp = await callService(service, 'POST', '/api/v1/auth/signup', {
    body: { ...NEW_OPERATOR, deviceLabel: 'test' },
  });
  expect(signedUp.status).toBe(201);
  const operator = clientOf(NEW_OPERATOR.email);
  const mia = clientOf(MECHANIC);
  const posted = (await operator.postJob({ ...JOB_FORM, tailNumber: 'N400NO', budget, ...fields })) as {
    id: string;
    cardHoldUrl?: string;
  };
  if (posted.cardHoldUrl) await finishProviderPage(posted.cardHoldUrl);
  // A candidate reads the budget, never what the operator pays.
  expect((await job(mia, posted.id)).chargeCents ?? null).toBeNull();
  await mia.acceptJob(posted.id);
  return { id: posted.id, operator, mia };
}

describe("a job's money, worked out once", () => {
  it('charges an ask approved on the paid N3141M at once, and refunds the charge less the fee', async () => {
    const omar = clientOf(OPERATOR);
    const mia = clientOf(MECHANIC);
    const desk = clientOf(ADMIN);
    const owner = clientOf(OWNER);
    // Paid ahead: $600 at 12 % on a Skyhawk is $672. Mia asks for 1 h at $125 and $50 of parts.
    expect((await job(omar, 'job-matched')).chargeCents).toBe(67_200);
    await mia.askForMore('job-matched', {
      extraHoursTenths: 10,
      hourlyRateCents: 12_500,
      extraPartsCents: 5_000,
      nonReturnablePartsCents: 0,
      reason: 'The alternator bracket is cracked.',
    });
    const ask = (await job(omar, 'job-matched')).priceChanges?.[0];
    await omar.answerPriceChange('job-matched', ask!.id, true);

    // $775 agreed; 12 % of the $725 of labour is $87; the $50 of parts carry none.
    expect(await job(omar, 'job-matched')).toMatchObject({ budgetCents: 77_500, chargeCents: 86_200 });
    const invoice = await omar.invoice('job-matched');
    expect(invoice).toMatchObject({ status: 'PAID', totalCents: 86_200 });
    expect(invoice!.lines.reduce((sum, line) => sum + line.amountCents, 0) - invoice!.discountCents).toBe(
      86_200,
    );
    // The mechanic keeps $775 less 2.9 % and 30¢: $752.22, on their page and at the desk.
    expect((await job(mia, 'job-matched')).youKeepCents).toBe(75_222);
    const gmv = async () => (await owner.businessFigures())?.now.money.gmvCents ?? 0;
    const gmvBefore = await gmv();
    expect((await desk.deskJob('job-matched')).payment).toMatchObject({
      status: 'PAID',
      priceCents: 86_200,
      mechanicPayoutCents: 75_222,
    });

    // Cancelled on the way: the $50 fee for Mia's time is kept, the rest of the $862 goes back.
    await mia.advanceJob('job-matched', 'EN_ROUTE');
    expect(await omar.cancellationTerms('job-matched')).toMatchObject({ feeCents: 5_000 });
    expect(await omar.cancelJob('job-matched', 5_000)).toEqual({ refunded: true });
    expect(await omar.invoice('job-matched')).toMatchObject({
      status: 'REFUNDED',
      lines: expect.arrayContaining([{ label: 'Refunded to your card', amountCents: -81_200 }]),
      totalCents: 5_000,
    });
    // The fee goes to Mia less card processing: $50 less $1.45 and 30¢.
    expect((await desk.deskJob('job-matched')).payment).toMatchObject({
      status: 'REFUNDED',
      priceCents: 86_200,
      mechanicPayoutCents: 4_825,
    });
    // The kept fee is in Omar's spend, in Mia's earnings and in the owner's GMV.
    expect((await omar.spendLedger()).lines).toContainEqual(
      expect.objectContaining({ jobId: 'job-matched', costCents: 5_000, paidCents: 5_000 }),
    );
    expect((await mia.earningsLedger()).lines).toContainEqual(
      expect.objectContaining({ jobId: 'job-matched', grossCents: 5_000, feeCents: 175, netCents: 4_825 }),
    );
    expect((await gmv()) - gmvBefore).toBe(5_000 - 86_200);
  });

  it("gives the desk an unpaid job's price as it now stands, after an approval", async () => {
    const omar = clientOf(OPERATOR);
    const desk = clientOf(ADMIN);
    expect((await desk.deskJob('job-asked-more')).payment).toMatchObject({
      status: 'UNPAID',
      priceCents: 45_000,
    });
    await omar.answerPriceChange('job-asked-more', 'pc-seeded', true);
    expect((await desk.deskJob('job-asked-more')).payment).toMatchObject({
      status: 'UNPAID',
      priceCents: 55_000,
    });
  });

  it('charges no fee on parts recorded at close-out: $430 for a $400 job with $150 of parts', async () => {
    const { id, operator, mia } = await postedAndTaken('400');
    await mia.advanceJob(id, 'EN_ROUTE');
    await mia.advanceJob(id, 'IN_PROGRESS');
    // The close-out form names the agreed price, not the operator's charge.
    expect((await mia.closeOutTerms(id)).money).toMatchObject({ priceCents: 40_000 });
    await mia.closeOut(id, { ...CLOSE_OUT, labourCost: '250', partsCost: '150' });
    expect(await job(operator, id)).toMatchObject({ chargeCents: 43_000, partsCents: 15_000 });
    if ((await job(operator, id)).paymentStatus !== 'PAID') {
      const { checkoutUrl } = (await operator.startPayment(id)) as { checkoutUrl: string };
      await finishProviderPage(checkoutUrl);
    }
    expect(await operator.invoice(id)).toMatchObject({ totalCents: 43_000 });
  });

  it('charges N240PT $553.60: its $240 of parts paid to the mechanic carry no fee', async () => {
    expect(await job(clientOf(OPERATOR), 'job-parts-kapa')).toMatchObject({
      budgetCents: 52_000,
      chargeCents: 55_360,
      partsCents: 24_000,
    });
    // Mia's close-out tells her the agreed $520.
    expect((await clientOf(MECHANIC).closeOutTerms('job-parts-kapa')).money).toMatchObject({
      priceCents: 52_000,
    });
  });

  it("re-reads the owner's new promotion on a posted job not yet matched", async () => {
    const tess = clientOf(TWO_STEP_OPERATOR);
    const owner = clientOf(OWNER);
    const posted = (await tess.postJob({ ...JOB_FORM, tailNumber: 'N600PR', budget: '600' })) as {
      id: string;
    };
    // Tess's second job, after her one paid one: 10 % of the $600 comes off the $72 fee.
    expect(await job(tess, posted.id)).toMatchObject({ discountCents: 6_000, chargeCents: 61_200 });
    const { updatedBy: _by, updatedAt: _at, ...pricing } = await owner.pricing();
    await owner.savePricing({ ...pricing, rebookDiscountPct: 5 });
    expect(await job(tess, posted.id)).toMatchObject({ discountCents: 3_000, chargeCents: 64_200 });
  });

  it('tells the assigned mechanic nothing of what the operator pays', async () => {
    const mine = await job(clientOf(MECHANIC), 'job-matched');
    expect(mine.chargeCents ?? null).toBeNull();
    expect(mine.discountCents ?? null).toBeNull();
    expect((await job(clientOf(ADMIN), 'job-matched')).chargeCents).toBe(67_200);
  });
});

describe('the cancellation fee for a mechanic’s time', () => {
  it.each<[string, string, Partial<JobPostFields>, string[], number]>([
    ['before a mechanic is matched', '600', {}, [], 0],
    ['matched to a job grounded now', '600', {}, ['MATCHED'], 5_000],
    ['matched to a job wanted within 24 hours', '600', { urgency: 'WITHIN_24H' }, ['MATCHED'], 5_000],
    ['on the way', '600', {}, ['MATCHED', 'EN_ROUTE'], 5_000],
    ['working', '600', {}, ['MATCHED', 'EN_ROUTE', 'IN_PROGRESS'], 5_000],
    [
      'working on a $30 job: never more than its price',
      '30',
      {},
      ['MATCHED', 'EN_ROUTE', 'IN_PROGRESS'],
      3_000,
    ],
  ])('is %s', async (_, budget, fields, steps, fee) => {
    const signedUp = await callService(service, 'POST', '/api/v1/auth/signup', {
      body: { ...NEW_OPERATOR, deviceLabel: 'test' },
    });
    expect(signedUp.status).toBe(201);
    const operator = clientOf(NEW_OPERATOR.email);
    const mia = clientOf(MECHANIC);
    const posted = (await operator.postJob({ ...JOB_FORM, budget, ...fields })) as {
      id: string;
      cardHoldUrl?: string;
    };
    if (posted.cardHoldUrl) await finishProviderPage(posted.cardHoldUrl);
    for (const step of steps) {
      if (step === 'MATCHED') await mia.acceptJob(posted.id);
      else await mia.advanceJob(posted.id, step);
    }
    expect(await operator.cancellationTerms(posted.id)).toMatchObject({ allowed: true, feeCents: fee });
  });
});
