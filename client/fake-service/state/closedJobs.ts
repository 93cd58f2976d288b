// Every job that was closed out, as one list: the jobs closed out before this stand-in's own
// records begin (seeded, kept in the store as `pastJobs`) and every job since whose mechanic filed
// its completion summary. The ledgers, the earnings and spend figures, the wallet, a mechanic's
// finished jobs, reviews and level are all counted from it, so a job closed out and paid a moment
// ago is in each of them at once.
import { partsWithinPrice } from './dealParts';
import { timelineOf } from './jobSideRecords';
import {
  chargeAtRates,
  levelFeeCents,
  mechanicKeepCents,
  platformShareCents,
  processingCents,
  type Charge,
  type Pricing,
} from './rules';
import type { ClosedJob } from './pastJobs';
import type { JobMoney, Store, SummaryRecord } from './model';

/** The summary that stands: the latest one filed that no correction has superseded. */
const currentSummary = (money: JobMoney): SummaryRecord | null =>
  money.summaries.findLast((s) => s.supersededBy === null) ?? null;

function liveClosedJobs(store: Store): ClosedJob[] {
  const closed: ClosedJob[] = [];
  for (const job of store.state.jobs) {
    const money = store.jobMoney.get(job.id);
    const first = money?.summaries[0];
    if (!money || !first || !job.mechanicId) continue;
    const summary = currentSummary(money);
    const operator = store.accountById(job.postedBy);
    const mechanic = store.accountById(job.mechanicId);
    const payment = store.desk.jobs.get(job.id)?.payment.status ?? 'UNPAID';
    const priceCents = job.budgetCents ?? summary?.totalCents ?? null;
    // Paid by card while the mechanic's payouts were not set up: their share waits.
    const held = payment === 'PAID' && priceCents !== null && mechanic?.mechanic?.payouts !== 'ready';
    closed.push({
      jobId: job.id,
      closedAt: first.signedOffAt,
      tail: job.tail,
      airport: job.airport,
      inspectionType: summary?.inspectionType || null,
      operatorId: job.postedBy,
      operatorName: operator?.fullName ?? '',
      mechanicId: job.mechanicId,
      mechanicName: mechanic?.fullName ?? '',
      priceCents,
      serviceFeePct: job.serviceFeePct,
      promotionPct: job.promotionPct ?? 0,
      matchedFeePct: 0,
      partsCents: partsWithinPrice(store, job),
      payment,
      heldCents: held ? mechanicKeepCents(store.deskAdmin.pricing, priceCents) : 0,
      review: money.review,
    });
  }
  return closed;
}

/** Newest first, by the closing times (ISO 8601 in UTC, so their characters sort as the times do). */
const newestFirst = (a: ClosedJob, b: ClosedJob) =>
  a.closedAt < b.closedAt ? 1 : a.closedAt > b.closedAt ? -1 : 0;

/** Every closed-out job, newest first. */
export function closedJobs(store: Store): ClosedJob[] {
  return [...store.state.pastJobs, ...liveClosedJobs(store)].sort(newestFirst);
}

export const closedJobsOfMechanic = (store: Store, mechanicId: string) =>
  closedJobs(store).filter((job) => job.mechanicId === mechanicId);

/**
 * The cancellation fees kept from a refund, each as the money of a job of its own: the fee is the
 * price, paid by card, with no service fee on it, and goes to the mechanic less card processing.
 * They are money, not finished work: the ledgers, spend and the wallet count them; a mechanic's
 * finished jobs and level do not.
 */
function keptFees(store: Store): ClosedJob[] {
  const kept: ClosedJob[] = [];
  for (const job of store.state.jobs) {
    const desk = store.desk.jobs.get(job.id);
    if (!desk?.cancellationFee?.settled || desk.payment.status !== 'REFUNDED' || !job.mechanicId) continue;
    const cancelledAt = timelineOf(store, job).findLast((e) => e.status === 'CANCELLED')?.at ?? job.postedAt;
    kept.push({
      jobId: job.id,
      closedAt: cancelledAt,
      tail: job.tail,
      airport: job.airport,
      inspectionType: null,
      operatorId: job.postedBy,
      operatorName: store.accountById(job.postedBy)?.fullName ?? '',
      mechanicId: job.mechanicId,
      mechanicName: store.accountById(job.mechanicId)?.fullName ?? '',
      priceCents: desk.cancellationFee.cents,
      serviceFeePct: 0,
      promotionPct: 0,
      matchedFeePct: 0,
      partsCents: 0,
      payment: 'PAID',
      heldCents: 0,
      review: null,
    });
  }
  return kept;
}

/** What a mechanic was paid for, newest first: their closed-out jobs and the fees kept for them. */
export const paidJobsOfMechanic = (store: Store, mechanicId: string) =>
  [
    ...closedJobsOfMechanic(store, mechanicId),
    ...keptFees(store).filter((j) => j.mechanicId === mechanicId),
  ].sort(newestFirst);

/** What an operator paid for, newest first: their closed-out jobs and the fees kept from refunds. */
export const paidJobsOfOperator = (store: Store, operatorId: string) =>
  [
    ...closedJobsOfOperator(store, operatorId),
    ...keptFees(store).filter((j) => j.operatorId === operatorId),
  ].sort(newestFirst);

/**
 * Every mechanic's closed-out jobs (the list closedJobs gives), in the list's order, by mechanic id,
 * from one pass over it: for an answer that needs many mechanics' standing at once.
 */
export function closedJobsByMechanic(closed: readonly ClosedJob[]): Map<string, ClosedJob[]> {
  const byMechanic = new Map<string, ClosedJob[]>();
  for (const job of closed) {
    if (job.mechanicId === null) continue;
    const list = byMechanic.get(job.mechanicId);
    if (list) list.push(job);
    else byMechanic.set(job.mechanicId, [job]);
  }
  return byMechanic;
}

export const closedJobsOfOperator = (store: Store, operatorId: string) =>
  closedJobs(store).filter((job) => job.operatorId === operatorId);

/** Paid by card here and kept paid: a refunded payment went back, and with it every fee on it. */
const paidByCard = (job: ClosedJob) => job.payment === 'PAID';

/** What the operator was charged for a job, line by line; null without an amount. */
export const closedJobCharge = (job: ClosedJob): Charge | null =>
  job.priceCents === null ? null : chargeAtRates(job, job.priceCents, job.partsCents);

/**
 * What came off the mechanic's side: nothing on a job not paid by card here or refunded; on an older job the
 * fee of their level on labour and call-out; else card processing on the whole job.
 */
export function mechanicFeeCents(pricing: Pricing, job: ClosedJob): number {
  const charge = closedJobCharge(job);
  if (charge === null || !paidByCard(job)) return 0;
  if (job.matchedFeePct > 0) return levelFeeCents(charge, job.matchedFeePct);
  return processingCents(pricing, charge.priceCents);
}

/** The mechanic's net of a job; null without an amount. */
export const mechanicNetCents = (pricing: Pricing, job: ClosedJob): number | null =>
  job.priceCents === null ? null : job.priceCents - mechanicFeeCents(pricing, job);

/**
 * What the operator's side of a job cost: paid by card here (or refunded), the price, the service
 * fee on it, less the promotion; settled with the mechanic directly, the price alone.
 */
export const operatorCostCents = (job: ClosedJob): number | null =>
  job.payment === 'UNPAID' ? job.priceCents : (closedJobCharge(job)?.chargeCents ?? null);

/**
 * What the platform keeps of a job by the rates it was matched at: the service fee less the
 * promotion, or on an older job the fee taken off the mechanic's side. Card processing is the
 * card company's. Null without an amount.
 */
export function platformFeeCents(job: ClosedJob): number | null {
  const charge = closedJobCharge(job);
  return charge === null ? null : platformShareCents(charge, job.matchedFeePct);
}
