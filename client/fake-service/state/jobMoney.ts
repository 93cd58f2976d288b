// What the fake keeps about the end of a job's road: the parts bought (and, once the job is
// cancelled, what happens to them), the operator's review, the filed completion summaries and the
// card payment under way. Payment status itself stays in the desk's record of the job (`jobDesk`),
// which the desk reads too; price changes are part of the job's deal (`jobDeals.ts`). Made on
// first use and put back by the store's reset.
import { dealOf, moneyText } from './jobDeals';
import { moneyOf, partsWithinPrice } from './dealParts';
import { recordEvent } from './jobSideRecords';
import { jobDesk } from './deskViews';
import type { JobParty } from './jobLifecycle';
import { chargeAtRates, mechanicKeepCents, processingLabel, type Charge } from './rules';
import { sideOf } from './jobSideRecords';
import type { JobRecord } from './seed';
import type { Store } from './model';

export { moneyOf };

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
 * percentage on their one job after their first paid one, and 0 on any other. A job that was
 * cancelled unpaid does not count as that job, and leaves the promotion to the next.
 */
export function promotionForNewJob(store: Store, operatorId: string): number {
  const paidAt = (status: string | undefined, at: string) => (status === 'PAID' ? Date.parse(at) : Infinity);
  const live = store.state.jobs.filter((j) => j.postedBy === operatorId);
  const past = store.state.pastJobs.filter((j) => j.operatorId === operatorId);
  const firstPaid = Math.min(
    ...past.map((j) => paidAt(j.payment, j.closedAt)),
    ...live.map((j) => paidAt(store.desk.jobs.get(j.id)?.payment.status, j.postedAt)),
  );
  if (firstPaid === Infinity) return 0;
  const counts = (j: JobRecord) =>
    j.status !== 'CANCELLED' || store.desk.jobs.get(j.id)?.payment.status !== 'UNPAID';
  const later =
    past.some((j) => Date.parse(j.closedAt) > firstPaid) ||
    live.some((j) => Date.parse(j.postedAt) > firstPaid && counts(j)) ||
    live.some((j) => (j.promotionPct ?? 0) > 0 && counts(j));
  return later ? 0 : store.deskAdmin.pricing.rebookDiscountPct;
}

/** A late cancellation's fee for the mechanic's time, in cents, before the cap at the job's price. */
export const CANCELLATION_FEE_CENTS = 5_000;

/** A matched mechanic's arrival this close, in minutes, makes the work imminent. */
export const ARRIVAL_CLOSE_MINUTES = 60;

/**
 * Whether a mechanic has committed to the job, so that cancelling costs the fee: on the way or
 * working; or matched to a job marked grounded now or within 24 hours, or whose arrival is close.
 */
export function committed(store: Store, job: JobRecord): boolean {
  if (job.status === 'EN_ROUTE' || job.status === 'IN_PROGRESS') return true;
  if (job.status !== 'MATCHED') return false;
  if (job.urgency === 'GROUNDED_NOW' || job.urgency === 'WITHIN_24H') return true;
  const eta = sideOf(store, job).etaAt;
  return eta !== null && Date.parse(eta) - store.now().getTime() <= ARRIVAL_CLOSE_MINUTES * 60_000;
}

/** What cancelling the job now costs: nothing until a mechanic committed, then $50, never more than the price. */
export const cancellationFeeNow = (store: Store, job: JobRecord): number =>
  committed(store, job) ? Math.min(CANCELLATION_FEE_CENTS, Math.max(job.budgetCents ?? 0, 0)) : 0;

/** A job's card payment as its terms and what happened to it make it: every figure derived. */
export interface PaymentFigures {
  status: 'PAID' | 'UNPAID' | 'REFUNDED';
  /** What the operator's card was charged: the charge of the job's terms once paid, else 0. */
  chargedCents: number;
  /** The cancellation fee kept from the refund. */
  keptCents: number;
  /** What went back to the operator's card. */
  refundedCents: number;
  /** What the mechanic is paid of it, card processing off: the price, or the kept fee; null when nothing. */
  mechanicCents: number | null;
}

export function paymentOf(store: Store, job: JobRecord): PaymentFigures {
  const { status } = jobDesk(store, job).payment;
  const fee = jobDesk(store, job).cancellationFee;
  const charged = status === 'UNPAID' ? 0 : (chargeOf(store, job)?.chargeCents ?? 0);
  const kept = status === 'REFUNDED' && fee?.settled ? Math.min(fee.cents, charged) : 0;
  const pricing = store.deskAdmin.pricing;
  const mechanic =
    status === 'PAID' ? keepOf(store, job) : kept > 0 ? mechanicKeepCents(pricing, kept) : null;
  return {
    status,
    chargedCents: charged,
    keptCents: kept,
    refundedCents: status === 'REFUNDED' ? charged - kept : 0,
    mechanicCents: mechanic,
  };
}

/**
 * The payment as the desk reads it: paid, the charge; unpaid, the price (or budget); and what goes
 * to the mechanic.
 */
export function deskPayment(store: Store, job: JobRecord) {
  const figures = paymentOf(store, job);
  return {
    status: figures.status,
    priceCents: figures.status === 'UNPAID' ? job.budgetCents : figures.chargedCents,
    mechanicPayoutCents: figures.mechanicCents,
    canReconcile: jobDesk(store, job).canReconcile,
  };
}

/** Marks the job paid now, at its current charge. */
export function markPaid(store: Store, job: JobRecord): void {
  const money = moneyOf(store, job);
  jobDesk(store, job).payment = { status: 'PAID' };
  money.checkout = null;
  money.paidAt = store.now().toISOString();
  recordEvent(store, job, 'PAID', `${moneyText(paymentOf(store, job).chargedCents)} paid by card`);
}

/**
 * Refunds the job's card payment, less the cancellation fee recorded on it as kept; answers the
 * amount refunded.
 */
export function refundPayment(store: Store, job: JobRecord): number {
  jobDesk(store, job).payment.status = 'REFUNDED';
  const { refundedCents, keptCents } = paymentOf(store, job);
  const kept = keptCents > 0 ? `, less the ${moneyText(keptCents)} cancellation fee` : '';
  recordEvent(store, job, 'REFUNDED', `${moneyText(refundedCents)} refunded to the operator${kept}`);
  return refundedCents;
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
    // A candidate reads the budget; what the operator pays is the operator's and the desk's.
    chargeCents: party === 'OPERATOR' || party === 'ADMIN' ? (charge?.chargeCents ?? null) : null,
    discountCents: party === 'OPERATOR' || party === 'ADMIN' ? (charge?.discountCents ?? null) : null,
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
