// What the fake keeps about the end of a job's road: the parts bought (and, once the job is
// cancelled, what happens to them), the operator's review, the filed completion summaries and the
// card payment under way. Payment status itself stays in the desk's record of the job (`jobDesk`),
// which the desk reads too; price changes are part of the job's deal (`jobDeals.ts`). Made on
// first use and put back by the store's reset.
import { dealOf, moneyText } from './jobDeals';
import { partsWithinPrice } from './dealParts';
import { recordEvent } from './jobSideRecords';
import { jobDesk } from './deskViews';
import type { JobParty } from './jobLifecycle';
import { chargeAtRates, mechanicKeepCents, processingLabel, type Charge } from './rules';
import type { JobRecord } from './seed';
import type { JobMoney, Store } from './model';

/** The fee of a cancellation, in cents, by the job's status. */
export const CANCELLATION_FEES: Readonly<Record<string, number>> = {
  SUBMITTED: 0,
  MATCHED: 0,
  EN_ROUTE: 7_500,
  IN_PROGRESS: 15_000,
};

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

/** Who a summary names as having done the work: the mechanic's name and certificate. */
export function approverOf(store: Store, mechanicId: string) {
  const account = store.accountById(mechanicId);
  const desk = store.desk.mechanics.get(mechanicId);
  return {
    name: account?.fullName ?? '',
    certificateNumber: desk?.certificateNumber ?? account?.application?.certificateNumber ?? '',
    heldIA: desk?.isIA ?? account?.application?.isIA ?? false,
    kindLabel: 'Mechanic certificate',
    ratings: desk?.ratings ?? account?.application?.ratings.join(', ') ?? '',
  };
}

/** The approver as a filed summary keeps it. */
export function summaryApprover(store: Store, mechanicId: string) {
  const { name, certificateNumber, heldIA } = approverOf(store, mechanicId);
  return { name, certificateNumber, heldIA };
}

export function moneyOf(store: Store, job: JobRecord): JobMoney {
  let money = store.jobMoney.get(job.id);
  if (!money) {
    money = {
      partsPaidCents: 0,
      partsNonReturnableCents: 0,
      parts: null,
      review: null,
      summaries: [],
      checkout: null,
      paidAt: null,
      ...seededMoney(job, store),
    };
    store.jobMoney.set(job.id, money);
  }
  return money;
}

/** The price change waiting for the operator's answer, if any. */
export const pendingChange = (store: Store, job: JobRecord) =>
  dealOf(store, job).priceChanges.find((change) => change.status === 'PENDING') ?? null;

/** The price changes the operator approved; an approval has already raised the job's price. */
export const approvedChanges = (store: Store, job: JobRecord) =>
  dealOf(store, job).priceChanges.filter((change) => change.status === 'APPROVED');

/** What the operator's card is charged for the agreed price, approvals included, line by line. */
export const chargeOf = (store: Store, job: JobRecord): Charge | null =>
  job.budgetCents === null ? null : chargeAtRates(job, job.budgetCents, partsWithinPrice(store, job));

/** What the mechanic keeps of the agreed price: the whole of it, less card processing. */
export const keepOf = (store: Store, job: JobRecord): number | null =>
  job.budgetCents === null ? null : mechanicKeepCents(store.deskAdmin.pricing, job.budgetCents);

/**
 * The promotion a new job of the operator carries: the pricing record's first-rebooking
 * percentage on their one job after their first paid one, and 0 on any other. A job that carried
 * it and was cancelled unpaid leaves it to the next.
 */
export function promotionForNewJob(store: Store, operatorId: string): number {
  const jobs = store.state.jobs.filter((j) => j.postedBy === operatorId);
  const paidBefore =
    store.state.pastJobs.some((j) => j.operatorId === operatorId && j.payment === 'PAID') ||
    jobs.some((j) => store.desk.jobs.get(j.id)?.payment.status === 'PAID');
  const used = jobs.some(
    (j) =>
      (j.promotionPct ?? 0) > 0 &&
      (j.status !== 'CANCELLED' || store.desk.jobs.get(j.id)?.payment.status !== 'UNPAID'),
  );
  return paidBefore && !used ? store.deskAdmin.pricing.rebookDiscountPct : 0;
}

/** Marks the job paid now, at its current charge. */
export function markPaid(store: Store, job: JobRecord): void {
  const money = moneyOf(store, job);
  const desk = jobDesk(store, job);
  const charge = chargeOf(store, job)?.chargeCents ?? null;
  desk.payment = {
    status: 'PAID',
    priceCents: charge,
    mechanicPayoutCents: keepOf(store, job),
  };
  money.checkout = null;
  money.paidAt = store.now().toISOString();
  recordEvent(store, job, 'PAID', `${moneyText(charge ?? 0)} paid by card`);
}

/** Refunds the job's card payment, less a cancellation fee kept from it; answers the amount refunded. */
export function refundPayment(store: Store, job: JobRecord, keptCents = 0): number {
  const desk = jobDesk(store, job);
  const refunded = Math.max(0, (desk.payment.priceCents ?? 0) - keptCents);
  desk.payment.status = 'REFUNDED';
  desk.payment.refundedCents = refunded;
  const kept = keptCents > 0 ? `, less the ${moneyText(keptCents)} cancellation fee` : '';
  recordEvent(store, job, 'REFUNDED', `${moneyText(refunded)} refunded to the operator${kept}`);
  return refunded;
}

/** The job's members about money, parts, reviews and summaries, as the party asking sees them. */
export function moneyView(store: Store, job: JobRecord, party: JobParty | null) {
  const money = moneyOf(store, job);
  const desk = jobDesk(store, job);
  const parts = money.parts;
  const mechanic = party === 'MECHANIC';
  const charge = chargeOf(store, job);
  return {
    paymentStatus: desk.payment.status,
    chargeCents: charge?.chargeCents ?? null,
    discountCents: mechanic ? null : (charge?.discountCents ?? null),
    partsCents: charge?.partsCents ?? null,
    // The mechanic pays no platform fee: only card processing comes off, on the whole job.
    youKeepCents: mechanic ? keepOf(store, job) : null,
    feePct: mechanic ? 0 : null,
    deductionLabel: mechanic ? processingLabel(store.deskAdmin.pricing) : null,
    parts: parts && {
      ...parts,
      canDecide: party === 'OPERATOR' && parts.decision === null,
      canConfirmReturn: party === 'MECHANIC' && parts.decision === 'RETURN' && parts.returnedAt === null,
    },
    reviewed: money.review !== null,
    closedOut: money.summaries.length > 0,
    cancellationFee: desk.cancellationFee,
  };
}
