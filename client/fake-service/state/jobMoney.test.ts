// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { DirectiveCompliance, Job } from '../../src/core/api/records/job';
import { ADMIN, MECHANIC, OPERATOR } from '../testing/testCalls';
import { clientFor, refusal, refusedFields } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

const clientOf = (email: string) => clientFor(service, email);

const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;

const ENTRY = {
  workPerformed: 'Replaced the exhaust gasket.',
  workCompletedAt: '2026-12-16',
  confirmLogbookEntries: true,
  adCompliance: [],
};

/** Closes out the job under way with parts (the operator's saved card pays); gives its summary's id. */
async function closedOut(mechanic: ApiClient): Promise<string> {
  await mechanic.closeOut('job-parts-kapa', { ...ENTRY, partsUsed: '1x 6.00-6 tire, 1x tube' });
  const { records } = (await mechanic.records('job-parts-kapa')) as { records: { id: string }[] };
  return records[0]!.id;
}

describe('close-out and completion summaries', () => {
  it('refuses an entry with a message under each field that fails, and files nothing', async () => {
    const mechanic = clientOf(MECHANIC);
    const refused = await refusedFields(
      mechanic.closeOut('job-parts-kapa', {
        workPerformed: '  ',
        inspectionType: 'ROUTINE',
        workCompletedAt: '2026-12-18',
        hoursLabor: '-1',
        labourCost: 'lots',
        confirmLogbookEntries: false,
        // Rows with none of their fields: a client that sends them is refused.
        adCompliance: [{}, {}, {}, {}] as DirectiveCompliance[],
      }),
    );
    expect(Object.keys(refused as object).sort()).toEqual([
      'adCompliance',
      'confirmLogbookEntries',
      'hoursLabor',
      'inspectionType',
      'labourCost',
      'workCompletedAt',
      'workPerformed',
    ]);
    expect((await job(mechanic, 'job-parts-kapa')).status).toBe('IN_PROGRESS');
  });

  it('takes the next UTC day (a zone east of UTC) but not a day beyond any zone', async () => {
    const mechanic = clientOf(MECHANIC);
    expect(
      await refusal(mechanic.closeOut('job-parts-kapa', { ...ENTRY, workCompletedAt: '2026-12-18' })),
    ).not.toBeNull();
    await mechanic.closeOut('job-parts-kapa', { ...ENTRY, workCompletedAt: '2026-12-17' });
    expect((await job(mechanic, 'job-parts-kapa')).status).toBe('COMPLETE');
  });

  it('completes the job; with a price change waiting the saved card is not charged until it is answered and paid', async () => {
    const mechanic = clientOf(MECHANIC);
    const operator = clientOf(OPERATOR);
    const terms = (await mechanic.closeOutTerms('job-asked-more')) as {
      money: { mayChargeSavedCard: boolean };
    };
    expect(terms.money.mayChargeSavedCard).toBe(false);
    await mechanic.closeOut('job-asked-more', { ...ENTRY, labourCost: '150', partsCost: '42.50' });
    expect(await job(operator, 'job-asked-more')).toMatchObject({
      status: 'COMPLETE',
      closedOut: true,
      paymentStatus: 'UNPAID',
    });
    expect(await refusal(operator.startPayment('job-asked-more'))).toEqual([409, 'conflict']);

    await operator.answerPriceChange('job-asked-more', 'pc-seeded', true);
    expect(await refusal(operator.answerPriceChange('job-asked-more', 'pc-seeded', false))).toEqual([
      409,
      'conflict',
    ]);
    // The card pays the raised price and the service's 12% fee on a piston single, on labour and
    // call-out: the $42.50 of parts recorded at close-out carry none.
    expect((await job(operator, 'job-asked-more')).chargeCents).toBe(61_090);
    const { checkoutUrl } = (await operator.startPayment('job-asked-more')) as { checkoutUrl: string };
    expect(checkoutUrl.startsWith(`${service.origin}/provider/`)).toBe(true);
    expect(await operator.invoice('job-asked-more')).toBeNull();

    service.completeCheckout('job-asked-more');
    expect((await job(operator, 'job-asked-more')).paymentStatus).toBe('PAID');
    expect(await operator.invoice('job-asked-more')).toMatchObject({
      status: 'PAID',
      totalCents: 61_090,
      lines: [
        { label: 'Agreed price', amountCents: 45_000 },
        { label: '0.8 h at $125/h', amountCents: 10_000 },
        { label: 'Service fee', amountCents: 6_090 },
      ],
    });
    const records = (await operator.records('job-asked-more')) as {
      records: { totalCents: number; canCorrect: boolean }[];
    };
    expect(records.records).toMatchObject([{ totalCents: 19_250, canCorrect: false }]);
  });

  it('keeps a corrected summary as it was, marks it superseded, and refuses a second correction of it', async () => {
    const mechanic = clientOf(MECHANIC);
    const filed = await closedOut(mechanic);
    expect((await job(mechanic, 'job-parts-kapa')).paymentStatus).toBe('PAID');
    const correction = { ...ENTRY, partsUsed: '1x 6.00-6 tire, 1x tube, 1x valve core' };
    expect(await refusedFields(mechanic.correctSummary('job-parts-kapa', filed, '   ', correction))).toEqual({
      correctionReason: 'Say what you are correcting.',
    });
    await mechanic.correctSummary('job-parts-kapa', filed, 'Valve core left out', correction);
    const { records } = (await mechanic.records('job-parts-kapa')) as {
      records: {
        id: string;
        superseded: boolean;
        correctionReason: string | null;
        canCorrect: boolean;
        partsUsed: string;
      }[];
    };
    expect(records.map((r) => [r.superseded, r.correctionReason, r.canCorrect])).toEqual([
      [false, 'Valve core left out', true],
      [true, null, false],
    ]);
    expect(records[1]?.partsUsed).toBe('1x 6.00-6 tire, 1x tube');
    expect(await refusal(mechanic.correctSummary('job-parts-kapa', filed, 'Again', correction))).toEqual([
      409,
      'conflict',
    ]);
  });

  it('lets only the job’s mechanic read the terms and sign', async () => {
    expect((await refusal(clientOf(OPERATOR).closeOutTerms('job-parts-kapa')))?.[0]).toBe(403);
    expect((await refusal(clientOf(ADMIN).closeOut('job-parts-kapa', ENTRY)))?.[0]).toBe(403);
  });
});

describe('cancellation, parts and reviews', () => {
  it('quotes the fee by status, refuses a stale quote, and opens the parts for the operator to decide', async () => {
    const operator = clientOf(OPERATOR);
    const mechanic = clientOf(MECHANIC);
    const terms = (await operator.cancellationTerms('job-parts-kapa')) as {
      feeCents: number;
      allowed: boolean;
    };
    expect(terms).toMatchObject({ allowed: true, feeCents: 5_000 });
    expect(await refusal(operator.cancelJob('job-parts-kapa', 0))).toEqual([409, 'conflict']);
    expect(await operator.cancelJob('job-parts-kapa', 5_000)).toEqual({ refunded: false });

    const seen = await job(operator, 'job-parts-kapa');
    expect(seen).toMatchObject({
      status: 'CANCELLED',
      cancellationFee: { cents: 5_000, settled: false },
      parts: {
        paidCents: 24_000,
        returnableCents: 20_000,
        nonReturnableCents: 4_000,
        canDecide: true,
        canConfirmReturn: false,
      },
    });
    expect((await job(mechanic, 'job-parts-kapa')).parts).toMatchObject({
      canDecide: false,
      canConfirmReturn: false,
    });
    expect((await refusal(mechanic.decideParts('job-parts-kapa', 'KEEP')))?.[0]).toBe(403);

    await operator.decideParts('job-parts-kapa', 'RETURN');
    expect((await job(mechanic, 'job-parts-kapa')).parts?.canConfirmReturn).toBe(true);
    expect((await refusal(mechanic.confirmPartsReturned('job-parts-kapa', 20_001)))?.[0]).toBe(400);
    // $70 is above a quarter of the $240 of parts: dispatch checks it.
    expect(await mechanic.confirmPartsReturned('job-parts-kapa', 7_000)).toEqual({
      refundedCents: 13_000,
      underReview: true,
    });
    expect((await job(operator, 'job-parts-kapa')).parts).toMatchObject({
      decision: 'RETURN',
      restockingCents: 7_000,
      restockingUnderReview: true,
      canDecide: false,
    });
    expect(await refusal(operator.decideParts('job-parts-kapa', 'KEEP'))).toEqual([409, 'conflict']);
  });

  it('refunds a paid job on cancelling, and shows the terms of a finished job as not allowed', async () => {
    const operator = clientOf(OPERATOR);
    // Grounded now and matched: the mechanic has committed, so the $50 fee is kept.
    expect(await operator.cancelJob('job-matched', 5_000)).toEqual({ refunded: true });
    expect((await operator.invoice('job-matched')) as { status: string }).toMatchObject({
      status: 'REFUNDED',
    });
    expect(await operator.cancellationTerms('job-matched')).toMatchObject({ allowed: false });
    expect(await refusal(operator.cancelJob('job-matched', 0))).toEqual([409, 'conflict']);
  });

  it('refunds a paid job less the fee it keeps, and every record says the same amount', async () => {
    const operator = clientOf(OPERATOR);
    await clientOf(MECHANIC).advanceJob('job-matched', 'EN_ROUTE');
    const { chargeCents } = await job(operator, 'job-matched');
    // $600 on a Skyhawk at 12 %: $672 paid, $622 back once the $50 fee is kept.
    expect(chargeCents).toBe(67_200);
    expect(await operator.cancelJob('job-matched', 5_000)).toEqual({ refunded: true });
    const timeline = (await job(operator, 'job-matched')).timeline ?? [];
    expect(timeline.at(-1)).toMatchObject({
      status: 'REFUNDED',
      note: '$622 refunded to the operator, less the $50 cancellation fee',
    });
    expect(await operator.invoice('job-matched')).toMatchObject({
      status: 'REFUNDED',
      lines: expect.arrayContaining([{ label: 'Refunded to your card', amountCents: -62_200 }]),
      totalCents: 5_000,
    });
    expect(await clientOf(ADMIN).deskJob('job-matched')).toMatchObject({
      payment: { status: 'REFUNDED', priceCents: 67_200 },
      cancellationFee: { cents: 5_000, settled: true },
    });
  });

  it('takes one rating of 1 to 5 stars from the operator of a completed job', async () => {
    const operator = clientOf(OPERATOR);
    expect((await refusal(operator.leaveReview('job-parts-kapa', 5, '')))?.[0]).toBe(409);
    await closedOut(clientOf(MECHANIC));
    expect(await refusedFields(operator.leaveReview('job-parts-kapa', 6, ''))).toEqual({
      rating: 'Choose 1 to 5 stars.',
    });
    await operator.leaveReview('job-parts-kapa', 5, ' Quick and tidy. ');
    expect((await job(operator, 'job-parts-kapa')).reviewed).toBe(true);
    expect((await refusal(operator.leaveReview('job-parts-kapa', 4, '')))?.[0]).toBe(409);
  });
});
