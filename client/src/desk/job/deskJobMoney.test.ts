import { describe, expect, it } from 'vitest';
import { deskJobFixture } from '../../../test/fixtures/desk';
import type { DeskJob } from '../../core/api/records/desk';
import { paymentText, payoutText } from './deskJobText';

const MIA = { fullName: 'Mia Torres', phone: '720 555 0142' };
const payment = (fields: Partial<DeskJob['payment']>): Partial<DeskJob> => ({
  payment: { status: 'UNPAID', priceCents: null, mechanicPayoutCents: null, canReconcile: false, ...fields },
});

describe("the desk's money lines", () => {
  it.each<[string, Partial<DeskJob>, string, string]>([
    ['an open job', payment({ priceCents: 50_000 }), 'Unpaid: budget $500', '-'],
    ['a matched job', { mechanic: MIA, ...payment({ priceCents: 80_000 }) }, 'Unpaid: price $800', '-'],
    [
      'N3141M paid with an ask approved',
      { mechanic: MIA, ...payment({ status: 'PAID', priceCents: 86_200, mechanicPayoutCents: 75_222 }) },
      'Paid: $862',
      '$752.22',
    ],
    [
      'N3141M cancelled on the way, the $50 fee kept',
      { mechanic: MIA, ...payment({ status: 'REFUNDED', priceCents: 86_200, mechanicPayoutCents: 4_825 }) },
      'Refunded',
      '$48.25',
    ],
    ['a refund with nothing kept', payment({ status: 'REFUNDED', priceCents: 67_200 }), 'Refunded', '-'],
  ])('reads %s', (_, fields, paid, payout) => {
    const job = deskJobFixture(fields);
    expect(paymentText(job)).toBe(paid);
    expect(payoutText(job)).toBe(payout);
  });
});
