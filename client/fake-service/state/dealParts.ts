// A job's money record as first made, and the parts money within its agreed price. Below the
// deal's and the money's modules, so that the closed-out jobs can read it too.
import type { JobRecord } from './seed';
import type { JobMoney, Store } from './model';

/** What seeded jobs start with beside their record. */
function seededMoney(job: JobRecord, store: Store): Partial<JobMoney> {
  const ago = (minutes: number) => new Date(store.now().getTime() - minutes * 60_000).toISOString();
  switch (job.id) {
    case 'job-matched':
      return { paidAt: ago(90) };
    case 'job-parts-kapa':
      return { partsPaidCents: 24_000, partsNonReturnableCents: 4_000 };
    default:
      return {};
  }
}

/** A job's money record as it starts. */
const freshMoney = (store: Store, job: JobRecord): JobMoney => ({
  partsPaidCents: 0,
  partsNonReturnableCents: 0,
  parts: null,
  review: null,
  summaries: [],
  checkout: null,
  paidAt: null,
  ...seededMoney(job, store),
});

/** The job's money record, made on first use. */
export function moneyOf(store: Store, job: JobRecord): JobMoney {
  let money = store.jobMoney.get(job.id);
  if (!money) {
    money = freshMoney(store, job);
    store.jobMoney.set(job.id, money);
  }
  return money;
}

/**
 * Parts money within the job's price, the one figure the fee is never charged on. The parts are
 * known three ways, each a view of the same parts: agreed (the chosen quote's parts and those of
 * approved asks), paid to the mechanic ahead, and recorded in the standing completion summary.
 * The largest of them stands; the rule caps it at the price.
 */
export function partsWithinPrice(store: Store, job: JobRecord): number {
  const deal = store.jobDeals.get(job.id);
  const asked = (deal?.priceChanges ?? []).filter((change) => change.status === 'APPROVED');
  const agreed =
    (deal?.agreedQuote?.partsCents ?? 0) + asked.reduce((sum, change) => sum + change.extraPartsCents, 0);
  // Read without making a record: answers that only read leave the model as it was.
  const money = store.jobMoney.get(job.id) ?? freshMoney(store, job);
  const recorded = money.summaries.findLast((s) => s.supersededBy === null)?.partsCents ?? 0;
  return Math.max(agreed, money.partsPaidCents, recorded);
}
