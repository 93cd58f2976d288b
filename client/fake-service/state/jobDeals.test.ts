// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import { ApiError } from '../../src/core/api/apiError';
import type { Job, QuoteBreakdown } from '../../src/core/api/records/job';
import { MECHANIC, OPERATOR, OTHER_MECHANIC } from '../testing/testCalls';
import { clientFor, refusal } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const CHOOSING_JOB = 'job-24h-kbjc';
const MATCHED_JOB = 'job-matched';
const QUOTE: QuoteBreakdown = {
  hourlyRateCents: 12_500,
  hoursTenths: 25,
  callOutCents: 15_000,
  partsCents: 0,
};

const service = serviceForTests({ now: () => NOW });
const clientOf = (email: string, fetchFn?: typeof fetch) => clientFor(service, email, fetchFn);

const job = async (api: ApiClient, id = CHOOSING_JOB): Promise<Job> => (await api.refreshJob(id)).data;

describe('answers and choosing on a job whose operator chooses', () => {
  it('lists the answers soonest first with the fee on top, and matches the chosen one at their quote', async () => {
    const mia = clientOf(MECHANIC);
    const max = clientOf(OTHER_MECHANIC);
    const operator = clientOf(OPERATOR);
    await mia.respondToJob(CHOOSING_JOB, 90, QUOTE, '  Brushes on the truck.  ');
    await max.respondToJob(CHOOSING_JOB, 30, { ...QUOTE, hourlyRateCents: 10_000 }, '');

    const seen = await job(operator);
    expect(seen.responses?.map((r) => [r.name, r.quoteCents, r.totalCents])).toEqual([
      ['Max Keller', 40_000, 44_800],
      ['Mia Torres', 46_250, 51_800],
    ]);
    expect(seen.responses?.[1]).toMatchObject({ note: 'Brushes on the truck.', homeBase: 'KAPA' });
    expect((await job(mia)).myResponse).toMatchObject({ etaMinutes: 90, quoteCents: 46_250 });
    expect((await job(mia)).responses).toEqual([]);

    // A stale price is refused; the right one matches the job and makes the quote the price.
    expect(await refusal(operator.chooseMechanic(CHOOSING_JOB, 'u-mechanic', 40_000))).toEqual([
      409,
      'conflict',
    ]);
    expect(await refusal(mia.chooseMechanic(CHOOSING_JOB, 'u-mechanic', 46_250))).toEqual([403, 'forbidden']);
    const message = await operator.chooseMechanic(CHOOSING_JOB, 'u-mechanic', 46_250);
    expect(message).toBe('Mia Torres is on it. $518 is held on your card, and they have been told to go.');
    expect(await job(mia)).toMatchObject({
      status: 'MATCHED',
      viewerRole: 'MECHANIC',
      budgetCents: 46_250,
      agreedQuote: { breakdown: QUOTE },
    });
    // Once chosen, nobody answers or chooses again.
    expect(await refusal(max.respondToJob(CHOOSING_JOB, 15, QUOTE, ''))).toEqual([403, 'forbidden']);
    expect(await refusal(operator.chooseMechanic(CHOOSING_JOB, 'u-mechanic-2', 40_000))).toEqual([
      409,
      'conflict',
    ]);
  });

  it.each([
    ['no hours', { ...QUOTE, hoursTenths: 0 }, 0, 'hoursTenths'],
    ['a rate of zero', { ...QUOTE, hourlyRateCents: 0 }, 0, 'hourlyRateCents'],
    ['more non-returnable than parts', { ...QUOTE, partsCents: 1_000 }, 2_000, 'partsNonReturnableCents'],
  ])('refuses an answer with %s', async (_case, quote, nonReturnable, field) => {
    const error = await clientOf(MECHANIC)
      .respondToJob(CHOOSING_JOB, 30, quote, '', nonReturnable)
      .catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect((error as ApiError).details).toHaveProperty(field);
  });

  it('takes an answer back; answers only where the operator chooses, and accepts only where they do not', async () => {
    const mia = clientOf(MECHANIC);
    await mia.respondToJob(CHOOSING_JOB, 30, QUOTE, '');
    await mia.withdrawResponse(CHOOSING_JOB);
    expect((await job(clientOf(OPERATOR))).responses).toEqual([]);
    expect(await refusal(mia.withdrawResponse(CHOOSING_JOB))).toEqual([404, 'not_found']);
    expect(await refusal(mia.respondToJob('job-aog-kapa', 30, QUOTE, ''))).toEqual([409, 'conflict']);
    expect(await refusal(mia.acceptJob(CHOOSING_JOB))).toEqual([409, 'conflict']);
  });
});

describe("the mechanic's acts on an agreed job", () => {
  it('asks for more once at a time; the operator answers and the price follows', async () => {
    const mia = clientOf(MECHANIC);
    const operator = clientOf(OPERATOR);
    const ask = {
      extraHoursTenths: 20,
      hourlyRateCents: 12_500,
      extraPartsCents: 0,
      nonReturnablePartsCents: 0,
      reason: ' Solenoid too. ',
    };
    await mia.askForMore(MATCHED_JOB, ask);
    expect(await refusal(mia.askForMore(MATCHED_JOB, ask))).toEqual([409, 'conflict']);
    const [pending] = (await job(operator, MATCHED_JOB)).priceChanges ?? [];
    expect(pending).toMatchObject({ status: 'PENDING', amountCents: 25_000, reason: 'Solenoid too.' });

    expect(await refusal(mia.answerPriceChange(MATCHED_JOB, pending!.id, true))).toEqual([403, 'forbidden']);
    await operator.answerPriceChange(MATCHED_JOB, pending!.id, true);
    expect(await refusal(operator.answerPriceChange(MATCHED_JOB, pending!.id, false))).toEqual([
      409,
      'conflict',
    ]);
    expect(await job(mia, MATCHED_JOB)).toMatchObject({
      budgetCents: 85_000,
      priceChanges: [{ status: 'APPROVED', decidedBy: 'Omar Haddad' }],
    });

    await mia.askForMore(MATCHED_JOB, { ...ask, extraHoursTenths: 0, extraPartsCents: 4_000 });
    await mia.takeBackAsk(MATCHED_JOB);
    expect(await refusal(mia.takeBackAsk(MATCHED_JOB))).toEqual([409, 'conflict']);
    expect((await job(mia, MATCHED_JOB)).priceChanges?.map((c) => c.status)).toEqual([
      'APPROVED',
      'WITHDRAWN',
    ]);
  });

  it('refuses an ask for nothing, and acts that do not fit the status or the caller', async () => {
    const mia = clientOf(MECHANIC);
    const none = { extraHoursTenths: 0, extraPartsCents: 0, nonReturnablePartsCents: 0, reason: 'Nothing' };
    expect(await refusal(mia.askForMore(MATCHED_JOB, none))).toEqual([400, 'invalid_request']);
    expect(await refusal(clientOf(OTHER_MECHANIC).setEta(MATCHED_JOB, NOW))).toEqual([403, 'forbidden']);
    expect(await refusal(mia.rateOperator(MATCHED_JOB, 5, ''))).toEqual([409, 'conflict']);
    await mia.advanceJob(MATCHED_JOB, 'IN_PROGRESS', {
      latitude: 39.57,
      longitude: -104.85,
      accuracyM: 8,
      at: NOW.toISOString(),
    });
    expect(await refusal(mia.setEta(MATCHED_JOB, NOW))).toEqual([409, 'conflict']);
    expect(await refusal(mia.advanceJob(MATCHED_JOB, 'IN_PROGRESS'))).toEqual([409, 'conflict']);
  });

  it('rates the operator once, on a complete job', async () => {
    const mia = clientOf(MECHANIC);
    service.moveJob(MATCHED_JOB, 'COMPLETE');
    expect((await job(mia, MATCHED_JOB)).ratedOperator).toBe(false);
    expect(await refusal(mia.rateOperator(MATCHED_JOB, 6, ''))).toEqual([400, 'invalid_request']);
    await mia.rateOperator(MATCHED_JOB, 4, ' Kind ');
    expect((await job(mia, MATCHED_JOB)).ratedOperator).toBe(true);
    expect(await refusal(mia.rateOperator(MATCHED_JOB, 5, ''))).toEqual([409, 'conflict']);
  });
});
