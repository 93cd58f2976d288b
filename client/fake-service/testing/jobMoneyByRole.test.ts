// @vitest-environment node
// The money of a quoted job with parts in it, as every role reads it: the service fee on labour and
// call-out only, and on an operator's first job after a paid one the rebooking promotion out of it.
// The operator's choice, the match message, the job, the invoice, the desk's job and fee, and the
// owner's figures all carry the same amounts.
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { Job, JobPostFields, QuoteBreakdown } from '../../src/core/api/records/job';
import { JOB_FORM } from './jobForm';
import { finishProviderPage } from './providerPage';
import { ADMIN, callService, MECHANIC, OPERATOR, OWNER, TWO_STEP_OPERATOR } from './testCalls';
import { clientFor } from './testClients';
import { serviceForTests } from './testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

const NEW_OPERATOR = {
  fullName: 'Nina Ortiz',
  email: 'nina.ortiz@example.com',
  password: 'Skyhawk-mags-42!',
};
const FORM: JobPostFields = {
  ...JOB_FORM,
  tailNumber: 'N172NO',
  airportCode: 'KAPA',
  aircraftMakeModel: 'Cessna 172S',
  issueDescription: 'Right magneto drops 250 rpm on run-up.',
  budget: '',
  matchMode: 'CHOOSE',
};

/** 2.5 h at $95, a $150 call-out and $42.50 of parts. */
const PISTON_QUOTE: QuoteBreakdown = {
  hourlyRateCents: 9_500,
  hoursTenths: 25,
  callOutCents: 15_000,
  partsCents: 4_250,
};
/** A $500 quote: 1.5 h at $100, a $150 call-out and $200 of parts. */
const PARTS_HEAVY: QuoteBreakdown = {
  hourlyRateCents: 10_000,
  hoursTenths: 15,
  callOutCents: 15_000,
  partsCents: 20_000,
};

const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;

interface Case {
  who: string;
  quote: QuoteBreakdown;
  price: number;
  fee: number;
  discount: number;
  charge: string;
}

const CASES: Case[] = [
  // 12 % of $387.50 is $46.50; nothing on the $42.50 of parts.
  { who: 'new', quote: PISTON_QUOTE, price: 43_000, fee: 4_650, discount: 0, charge: '$476.50' },
  // 12 % of $300 is $36; the $200 of parts carry none.
  { who: 'new', quote: PARTS_HEAVY, price: 50_000, fee: 3_600, discount: 0, charge: '$536' },
  // Tess has paid once before: 10 % of $387.50 comes off, out of the fee.
  { who: 'returning', quote: PISTON_QUOTE, price: 43_000, fee: 4_650, discount: 3_875, charge: '$437.75' },
  { who: 'returning', quote: PARTS_HEAVY, price: 50_000, fee: 3_600, discount: 3_000, charge: '$506' },
];

async function operatorFor(who: string): Promise<ApiClient> {
  if (who === 'returning') return clientFor(service, TWO_STEP_OPERATOR);
  const signedUp = await callService(service, 'POST', '/api/v1/auth/signup', {
    body: { ...NEW_OPERATOR, deviceLabel: 'test' },
  });
  expect(signedUp.status).toBe(201);
  return clientFor(service, NEW_OPERATOR.email);
}

describe('the money of a quoted job with parts, on every side', () => {
  it.each(CASES)(
    'a $who operator is charged $charge for a $price-cent quote',
    async ({ who, quote, price, fee, discount, charge }) => {
      const cents = price + fee - discount;
      const operator = await operatorFor(who);
      const mia = clientFor(service, MECHANIC);
      const desk = clientFor(service, ADMIN);
      const owner = clientFor(service, OWNER);
      const revenueBefore = (await desk.overview()).revenue?.feeCents ?? 0;
      const moneyBefore = (await owner.businessFigures()).now.money;

      const posted = (await operator.postJob(FORM)) as { id: string; cardHoldUrl?: string };
      const id = posted.id;
      if (posted.cardHoldUrl) await finishProviderPage(posted.cardHoldUrl);
      await mia.respondToJob(id, 45, quote, '');

      // The choice, as the operator and the desk see it, and the match's message.
      const [answer] = (await job(operator, id)).responses ?? [];
      expect(answer).toMatchObject({ quoteCents: price, totalCents: cents });
      expect((await desk.deskJob(id)).answers[0]).toMatchObject({ quoteCents: price, totalCents: cents });
      expect(await operator.chooseMechanic(id, 'u-mechanic', price)).toMatch(
        new RegExp(`^Mia Torres is on it\\. (You pay )?\\${charge} `),
      );

      // The job page: what the operator pays, what comes off, the parts within the price.
      expect(await job(operator, id)).toMatchObject({
        budgetCents: price,
        chargeCents: cents,
        discountCents: discount,
        partsCents: quote.partsCents,
      });
      // The mechanic keeps the whole price, parts included, less card processing only.
      expect(await job(mia, id)).toMatchObject({
        youKeepCents: price - (Math.round(price * 0.029) + 30),
        partsCents: quote.partsCents,
      });

      await mia.advanceJob(id, 'EN_ROUTE');
      await mia.advanceJob(id, 'IN_PROGRESS');
      await mia.closeOut(id, {
        workPerformed: 'Retimed the right magneto and replaced its points.',
        workCompletedAt: '2026-12-16',
        confirmLogbookEntries: true,
        adCompliance: [],
      });
      if ((await job(operator, id)).paymentStatus !== 'PAID') {
        const { checkoutUrl } = (await operator.startPayment(id)) as { checkoutUrl: string };
        await finishProviderPage(checkoutUrl);
      }

      // The invoice itemizes the fee and the promotion and totals to the charge.
      expect(await operator.invoice(id)).toMatchObject({
        lines: [
          { label: 'Agreed price', amountCents: price },
          { label: 'Service fee', amountCents: fee },
        ],
        discountCents: discount,
        totalCents: cents,
      });
      // The desk's job, its indicative fee and the owner's figures.
      expect((await desk.deskJob(id)).payment).toMatchObject({ status: 'PAID', priceCents: cents });
      expect((await desk.overview()).revenue?.feeCents).toBe(revenueBefore + fee - discount);
      expect((await owner.businessFigures()).now.money).toMatchObject({
        gmvCents: (moneyBefore.gmvCents ?? 0) + cents,
        platformFeeCents: (moneyBefore.platformFeeCents ?? 0) + fee - discount,
      });
      // The operator's spend holds it at what the card paid.
      expect((await operator.spendLedger()).lines.find((l) => l.jobId === id)).toMatchObject({
        costCents: cents,
        paidCents: cents,
      });
    },
  );

  it('gives the promotion once: the job after the promoted one pays the whole fee', async () => {
    const tess = clientFor(service, TWO_STEP_OPERATOR);
    const first = (await tess.postJob(FORM)) as { id: string };
    const second = (await tess.postJob({ ...FORM, tailNumber: 'N172NP' })) as { id: string };
    expect(service.state.jobs.find((j) => j.id === first.id)?.promotionPct).toBe(10);
    expect(service.state.jobs.find((j) => j.id === second.id)?.promotionPct).toBe(0);
  });

  it('passes the promotion on when its job is cancelled unpaid', async () => {
    const tess = clientFor(service, TWO_STEP_OPERATOR);
    const first = (await tess.postJob(FORM)) as { id: string };
    expect(await tess.cancelJob(first.id, 0)).toEqual({ refunded: false });
    const next = (await tess.postJob({ ...FORM, tailNumber: 'N172NP' })) as { id: string };
    expect(service.state.jobs.find((j) => j.id === next.id)?.promotionPct).toBe(10);
  });

  it('gives no promotion to an operator long past their second job', async () => {
    // Omar's first paid job was followed by others long ago: his next job pays the whole fee.
    const posted = (await clientFor(service, OPERATOR).postJob(FORM)) as { id: string };
    expect(service.state.jobs.find((j) => j.id === posted.id)?.promotionPct).toBe(0);
  });

  it('gives no promotion to an operator who has never paid', async () => {
    const nina = await operatorFor('new');
    const posted = (await nina.postJob(FORM)) as { id: string };
    expect(service.state.jobs.find((j) => j.id === posted.id)?.promotionPct).toBe(0);
  });
});
