// What the fake keeps about the end of a job's road: the parts bought (and, once the job is
// cancelled, what happens to them), the operator's review, the filed completion summaries and the
// card payment under way. Payment status itself stays in the desk's record of the job (`jobDesk`),
// which the desk reads too; price changes are part of the job's deal (`jobDeals.ts`). Made on
// first use and put back by the store's reset.
import { dealOf, moneyText } from './jobDeals';
import { recordEvent } from './jobSideRecords';
import { jobDesk } from './deskViews';
import type { JobParty } from './jobLifecycle';
import { mechanicKeepCents, processingLabel, withServiceFee } from './rules';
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

/** What the operator's card is charged: the agreed price, approvals included, and the service's fee. */
export const chargeOf = (job: JobRecord): number | null =>
  job.budgetCents === null ? null : withServiceFee(job.budgetCents, job.serviceFeePct);

/** What the mechanic keeps of the agreed price: the whole of it, less card processing. */
export const keepOf = (store: Store, job: JobRecord): number | null =>
  job.budgetCents === null ? null : mechanicKeepCents(store.deskAdmin.pricing, job.budgetCents);

/** The price changes the operator approved; an approval has already raised the job's price. */
export const approvedChanges = (store: Store, job: JobRecord) =>
  dealOf(store, job).priceChanges.filter((change) => change.status === 'APPROVED');

/** Marks the job paid now, at its current charge. */
export function markPaid(store: Store, job: JobRecord): void {
  const money = moneyOf(store, job);
  const desk = jobDesk(store, job);
  const charge = chargeOf(job);
  desk.payment = {
    status: 'PAID',
    priceCents: charge,
    mechanicPayoutCents: keepOf(store, job),
  };
  money.checkout = null;
  money.paidAt = store.now().toISOString();
  recordEvent(store, job, 'PAID', `${moneyText(charge ?? 0)} paid by card`);
}

/** Refunds the job's card payment in full. */
export function refundPayment(store: Store, job: JobRecord): void {
  const desk = jobDesk(store, job);
  desk.payment.status = 'REFUNDED';
  recordEvent(store, job, 'REFUNDED', `${moneyText(desk.payment.priceCents ?? 0)} refunded to the operator`);
}

/** The job's members about money, parts, reviews and summaries, as the party asking sees them. */
export function moneyView(store: Store, job: JobRecord, party: JobParty | null) {
  const money = moneyOf(store, job);
  const desk = jobDesk(store, job);
  const parts = money.parts;
  const mechanic = party === 'MECHANIC';
  return {
    paymentStatus: desk.payment.status,
    chargeCents: chargeOf(job),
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
