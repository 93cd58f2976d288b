// @vitest-environment node
// Random walks of every role's actions through the stand-in, with the money of every job checked
// after each step from every side that sees it: the operator, the assigned mechanic, a candidate,
// the desk and the invoice all say the same, by the one rule. A failing walk is shrunk to its
// shortest form and printed. MONEY_WALKS=500 runs more walks than the default 40; MONEY_WALK_SEED
// picks another seed.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { DeskJob } from '../../src/core/api/records/desk';
import type { Invoice, Job } from '../../src/core/api/records/job';
import { chargeOn, mechanicKeepCents } from '../../src/core/pricing/charge';
import { FakeService } from '../http/server';
import { ROUTE_GROUPS } from '../routes/index';
import { API, Router, type HttpMethod } from '../routes/router';
import { finishProviderStep } from '../state/providerSteps';
import { failure } from '../wire/envelope';
import type { JobRecord } from '../state/seed';
import { JOB_FORM } from './jobForm';
import { ADMIN, MECHANIC, OPERATOR, OTHER_MECHANIC, OWNER } from './testCalls';

const WALKS = Number(process.env.MONEY_WALKS ?? 40);
const SEED = Number(process.env.MONEY_WALK_SEED ?? 59);
const NOW = new Date('2026-12-16T17:00:00.000Z');

const service = new FakeService({ now: () => NOW });
const router = new Router(ROUTE_GROUPS, service.store);
let tokens = new Map<string, string>();

interface Reply {
  status: number;
  data: unknown;
}

/** One request straight to its route, as the account with this e-mail. */
async function call(email: string, method: HttpMethod, path: string, body: unknown = null): Promise<Reply> {
  let token = tokens.get(email);
  if (!token) tokens.set(email, (token = service.sessionFor(email)));
  const full = `${API}${path}`;
  try {
    const { handler, params } = router.find(method, full);
    const answer = await handler({
      method,
      path: full,
      query: new URLSearchParams(),
      headers: { authorization: `Bearer ${token}` },
      body,
      params,
      origin: 'http://127.0.0.1:1',
      caller: () => service.store.caller({ authorization: `Bearer ${token}` }),
    });
    return { status: answer.status, data: (answer.body as { data?: unknown } | undefined)?.data };
  } catch (error) {
    return { status: failure(error).status, data: null };
  }
}

/** Finishes the provider's page whose address the service handed out. */
function finishPage(url: unknown): void {
  if (typeof url === 'string') finishProviderStep(service.store, url.split('/').at(-1)!, 'complete');
}

const BUDGETS = ['30', '400', '600', '1200', ''] as const;
type Step =
  | { act: 'post'; budget: number; urgent: boolean }
  | { act: 'answer' | 'choose' | 'accept' | 'setOff' | 'arrive' | 'pay' | 'cancel' | 'refund'; job: number }
  | { act: 'ask'; job: number; tenths: number; parts: number }
  | { act: 'decide'; job: number; approve: boolean }
  | { act: 'closeOut'; job: number; labour: number; parts: number }
  | { act: 'pricing'; feePct: number; promotionPct: number };

const jobIndex = fc.nat({ max: 5 });
const STEP: fc.Arbitrary<Step> = fc.oneof(
  {
    weight: 3,
    arbitrary: fc.record({
      act: fc.constant('post' as const),
      budget: fc.nat({ max: 4 }),
      urgent: fc.boolean(),
    }),
  },
  ...(['answer', 'choose', 'accept', 'setOff', 'arrive', 'pay', 'cancel', 'refund'] as const).map((act) =>
    fc.record({ act: fc.constant(act), job: jobIndex }),
  ),
  fc.record({
    act: fc.constant('ask' as const),
    job: jobIndex,
    tenths: fc.nat({ max: 30 }),
    parts: fc.nat({ max: 3 }),
  }),
  fc.record({ act: fc.constant('decide' as const), job: jobIndex, approve: fc.boolean() }),
  fc.record({
    act: fc.constant('closeOut' as const),
    job: jobIndex,
    labour: fc.nat({ max: 6 }),
    parts: fc.nat({ max: 6 }),
  }),
  fc.record({
    act: fc.constant('pricing' as const),
    feePct: fc.integer({ min: 5, max: 20 }),
    promotionPct: fc.nat({ max: 15 }),
  }),
);

/** The jobs a walk acts on and checks: Mia's seeded jobs under way, then Omar's posts. */
const walked: string[] = [];
type JobAct = Exclude<Step['act'], 'post' | 'pricing'>;

/** Which of the walked jobs an act fits, by what the model holds now. */
const FITS: Readonly<Record<JobAct, (job: JobRecord) => boolean>> = {
  answer: (job) => job.status === 'SUBMITTED' && job.matchMode === 'CHOOSE',
  choose: (job) => job.status === 'SUBMITTED' && job.matchMode === 'CHOOSE',
  accept: (job) => job.status === 'SUBMITTED' && job.matchMode !== 'CHOOSE',
  setOff: (job) => job.status === 'MATCHED',
  arrive: (job) => job.status === 'EN_ROUTE',
  ask: (job) => ['MATCHED', 'EN_ROUTE', 'IN_PROGRESS'].includes(job.status),
  decide: (job) => job.status !== 'CANCELLED',
  closeOut: (job) => job.status === 'IN_PROGRESS',
  pay: (job) => job.status === 'COMPLETE',
  cancel: (job) => job.status !== 'COMPLETE' && job.status !== 'CANCELLED',
  refund: (job) => job.status !== 'CANCELLED',
};

/** The walked job an act goes to: the n-th of those it fits, else the n-th of all. */
function pick(act: JobAct, n: number): string {
  const records = walked.map((id) => service.store.state.jobs.find((j) => j.id === id)!);
  const fitting = records.filter(FITS[act]);
  const from = fitting.length > 0 ? fitting : records;
  return from[n % from.length]!.id;
}

async function run(step: Step): Promise<void> {
  switch (step.act) {
    case 'post': {
      const budget = BUDGETS[step.budget]!;
      const posted = await call(OPERATOR, 'POST', '/jobs', {
        ...JOB_FORM,
        tailNumber: `N${walked.length}WK`,
        budget,
        urgency: step.urgent ? 'GROUNDED_NOW' : 'WITHIN_24H',
        matchMode: budget === '' ? 'CHOOSE' : 'FIRST',
      });
      const answer = posted.data as { id?: string; cardHoldUrl?: string } | null;
      finishPage(answer?.cardHoldUrl);
      if (answer?.id) walked.push(answer.id);
      return;
    }
    case 'answer':
      await call(MECHANIC, 'PUT', `/jobs/${pick(step.act, step.job)}/responses`, {
        etaMinutes: 45,
        hourlyRateCents: 9_500,
        hoursTenths: 25,
        callOutCents: 15_000,
        partsCents: 4_250,
        partsNonReturnableCents: 0,
        note: '',
      });
      return;
    case 'choose':
      await call(OPERATOR, 'POST', `/jobs/${pick(step.act, step.job)}/choice`, {
        mechanicId: 'u-mechanic',
        quoteCents: 43_000,
      });
      return;
    case 'accept':
      await call(MECHANIC, 'POST', `/jobs/${pick(step.act, step.job)}/acceptance`);
      return;
    case 'setOff':
    case 'arrive':
      await call(MECHANIC, 'POST', `/jobs/${pick(step.act, step.job)}/progress`, {
        status: step.act === 'setOff' ? 'EN_ROUTE' : 'IN_PROGRESS',
      });
      return;
    case 'ask':
      await call(MECHANIC, 'POST', `/jobs/${pick(step.act, step.job)}/price-changes`, {
        extraHoursTenths: step.tenths,
        hourlyRateCents: 12_500,
        extraPartsCents: step.parts * 2_500,
        nonReturnablePartsCents: 0,
        reason: 'Found more to do.',
      });
      return;
    case 'decide': {
      const id = pick(step.act, step.job);
      const job = (await call(OPERATOR, 'GET', `/jobs/${id}`)).data as Job | null;
      const pending = job?.priceChanges?.find((c) => c.status === 'PENDING');
      if (pending)
        await call(OPERATOR, 'POST', `/jobs/${id}/price-changes/${pending.id}`, { approve: step.approve });
      return;
    }
    case 'pay': {
      const started = await call(OPERATOR, 'POST', `/jobs/${pick(step.act, step.job)}/payment`);
      finishPage((started.data as { checkoutUrl?: string } | null)?.checkoutUrl);
      return;
    }
    case 'cancel': {
      const id = pick(step.act, step.job);
      const terms = (await call(OPERATOR, 'GET', `/jobs/${id}/cancellation`)).data as {
        feeCents: number;
      } | null;
      if (terms) await call(OPERATOR, 'POST', `/jobs/${id}/cancellation`, { quotedFeeCents: terms.feeCents });
      return;
    }
    case 'refund':
      await call(ADMIN, 'POST', `/admin/jobs/${pick(step.act, step.job)}/status`, {
        status: 'CANCELLED',
        note: '',
      });
      return;
    case 'closeOut':
      await call(MECHANIC, 'POST', `/jobs/${pick(step.act, step.job)}/close-out`, {
        workPerformed: 'Done.',
        workCompletedAt: '2026-12-16',
        confirmLogbookEntries: true,
        adCompliance: [],
        labourCost: String(step.labour * 50),
        partsCost: String(step.parts * 50),
      });
      return;
    case 'pricing': {
      const pricing = (await call(OWNER, 'GET', '/admin/pricing')).data as Record<string, unknown>;
      const { updatedBy: _by, updatedAt: _at, ...settings } = pricing;
      await call(OWNER, 'PUT', '/admin/pricing', {
        ...settings,
        pistonSingleFeePct: step.feePct,
        rebookDiscountPct: step.promotionPct,
      });
      return;
    }
  }
}

const sum = (amounts: readonly number[]) => amounts.reduce((a, b) => a + b, 0);

/** Every side's money of one job, checked against the job's terms and against each other. */
async function checkJob(id: string): Promise<void> {
  const record = service.store.state.jobs.find((j) => j.id === id)!;
  const operator = (await call(OPERATOR, 'GET', `/jobs/${id}`)).data as Job;
  const desk = (await call(ADMIN, 'GET', `/admin/jobs/${id}`)).data as DeskJob;
  const candidate = (await call(OTHER_MECHANIC, 'GET', `/jobs/${id}`)).data as Job | null;
  const at = `${id} (${operator.status}, ${operator.paymentStatus})`;
  expect(candidate?.chargeCents ?? null, `${at}: a candidate is not told the charge`).toBeNull();
  if (operator.budgetCents === null) return;
  const price = operator.budgetCents;
  const pricing = service.store.deskAdmin.pricing;
  // The charge is the one rule over the job's terms; its fee is on labour and call-out only.
  const charge = chargeOn({
    priceCents: price,
    partsCents: operator.partsCents ?? 0,
    serviceFeePct: record.serviceFeePct,
    promotionPct: record.promotionPct ?? 0,
  });
  expect(operator.chargeCents, at).toBe(charge.chargeCents);
  expect(operator.discountCents ?? 0, at).toBe(charge.discountCents);
  expect(operator.partsCents ?? 0, at).toBeLessThanOrEqual(price);
  expect(charge.chargeCents + charge.discountCents - price, `${at}: no fee on parts`).toBe(
    Math.round(((price - (operator.partsCents ?? 0)) * record.serviceFeePct) / 100),
  );
  if (record.mechanicId === 'u-mechanic') {
    const mechanic = (await call(MECHANIC, 'GET', `/jobs/${id}`)).data as Job;
    expect(mechanic.chargeCents ?? null, at).toBeNull();
    expect(mechanic.budgetCents, at).toBe(price);
    if (mechanic.youKeepCents != null)
      expect(mechanic.youKeepCents, at).toBe(mechanicKeepCents(pricing, price));
  }
  const fee = desk.cancellationFee?.cents ?? 0;
  expect(fee, `${at}: the cancellation fee`).toBeLessThanOrEqual(Math.min(5_000, price));
  const payment = desk.payment;
  expect(payment.status, at).toBe(operator.paymentStatus);
  if (payment.status === 'UNPAID') {
    expect(payment.priceCents, at).toBe(price);
    expect((await call(OPERATOR, 'GET', `/jobs/${id}/invoice`)).status, at).toBe(404);
    return;
  }
  // Paid or refunded: the desk, the invoice and the mechanic's share say the same amounts.
  expect(payment.priceCents, `${at}: the desk's payment`).toBe(charge.chargeCents);
  const invoice = ((await call(OPERATOR, 'GET', `/jobs/${id}/invoice`)).data as { invoice: Invoice }).invoice;
  const refunded = sum(invoice.lines.filter((l) => l.amountCents < 0).map((l) => -l.amountCents));
  const charged =
    sum(invoice.lines.filter((l) => l.amountCents >= 0).map((l) => l.amountCents)) - invoice.discountCents;
  expect(charged, `${at}: the invoice's lines`).toBe(charge.chargeCents);
  expect(invoice.totalCents, `${at}: charged = refunded + kept`).toBe(charged - refunded);
  expect(invoice.discountCents, at).toBe(charge.discountCents);
  if (payment.status === 'PAID') {
    expect(refunded, at).toBe(0);
    expect(payment.mechanicPayoutCents, `${at}: to the mechanic`).toBe(mechanicKeepCents(pricing, price));
    if (operator.closedOut) await checkLedgers(id, charge.chargeCents, mechanicKeepCents(pricing, price), at);
  } else {
    const kept = desk.cancellationFee?.settled ? fee : 0;
    expect(invoice.totalCents, `${at}: the kept fee`).toBe(kept);
    expect(payment.mechanicPayoutCents ?? 0, `${at}: the fee to the mechanic`).toBe(
      kept > 0 ? mechanicKeepCents(pricing, kept) : 0,
    );
    if (kept > 0) await checkLedgers(id, kept, mechanicKeepCents(pricing, kept), at);
  }
  for (const amount of [invoice.totalCents, refunded, payment.mechanicPayoutCents ?? 0, charge.chargeCents])
    expect(amount, `${at}: nothing negative`).toBeGreaterThanOrEqual(0);
}

interface LedgerLines {
  lines: { jobId: string; costCents?: number | null; netCents?: number | null }[];
}

/** The operator's spend and the mechanic's earnings hold the job at what it cost and what was kept. */
async function checkLedgers(id: string, cost: number, net: number, at: string): Promise<void> {
  const spend = (await call(OPERATOR, 'GET', '/me/spend/ledger')).data as LedgerLines;
  expect(
    spend.lines.filter((l) => l.jobId === id).map((l) => l.costCents),
    `${at}: spend`,
  ).toEqual([cost]);
  if (service.store.state.jobs.find((j) => j.id === id)?.mechanicId !== 'u-mechanic') return;
  const earnings = (await call(MECHANIC, 'GET', '/me/earnings/ledger')).data as LedgerLines;
  expect(
    earnings.lines.filter((l) => l.jobId === id).map((l) => l.netCents),
    `${at}: earnings`,
  ).toEqual([net]);
}

async function checkAll(): Promise<void> {
  for (const id of walked) await checkJob(id);
}

function startWalk(): void {
  service.reset();
  tokens = new Map();
  walked.splice(0, walked.length, 'job-matched', 'job-parts-kapa', 'job-asked-more');
}

describe('money over random walks of every role', () => {
  it('holds on the seeds', async () => {
    startWalk();
    await checkAll();
  });

  it('holds after every step of every walk', async () => {
    await fc.assert(
      fc.asyncProperty(fc.array(STEP, { minLength: 1, maxLength: 25 }), async (steps) => {
        startWalk();
        for (const step of steps) {
          await run(step);
          await checkAll();
        }
      }),
      { numRuns: WALKS, seed: SEED, endOnFailure: false },
    );
  }, 120_000);
});
