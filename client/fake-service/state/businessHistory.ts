// The jobs the owner's business figures are counted from: the jobs closed out before these records
// begin (the same list the ledgers and the desk's revenue count) and every job posted since, each as
// the figures read it (posted, taken, paid, its fee, its recorded cost, cancelled, refunded, its
// review), made from the one model.
import { operatorCostCents, platformFeeCents } from './closedJobs';
import { chargeOf } from './jobMoney';
import { timelineOf } from './jobSideRecords';
import type { HistoryJob } from './deskAdminState';
import type { Store } from './model';

/** A job closed out before these records: posted and accepted on the day it was closed out. */
function pastHistory(store: Store): HistoryJob[] {
  return store.state.pastJobs.map((job) => {
    const paid = job.payment === 'UNPAID' ? null : operatorCostCents(job);
    return {
      postedAt: job.closedAt,
      operatorId: job.operatorId,
      mechanicId: job.mechanicId,
      minutesToAccept: null,
      paidCents: paid,
      feeCents: paid === null ? null : platformFeeCents(job),
      recordedWorkCents: job.priceCents,
      cancelled: false,
      refunded: job.payment === 'REFUNDED',
      rating: job.review?.rating ?? null,
      closedOut: true,
    };
  });
}

function liveHistory(store: Store): HistoryJob[] {
  return store.state.jobs.map((job) => {
    const money = store.jobMoney.get(job.id);
    const payment = store.desk.jobs.get(job.id)?.payment.status ?? 'UNPAID';
    const matchedAt = timelineOf(store, job).find((e) => e.status === 'MATCHED')?.at;
    const paid = payment !== 'UNPAID' ? chargeOf(job) : null;
    const summary = money?.summaries.findLast((s) => s.supersededBy === null);
    return {
      postedAt: job.postedAt,
      operatorId: job.postedBy,
      mechanicId: job.mechanicId,
      minutesToAccept: matchedAt
        ? Math.round((Date.parse(matchedAt) - Date.parse(job.postedAt)) / 60_000)
        : null,
      paidCents: paid,
      feeCents: paid === null || job.budgetCents === null ? null : paid - job.budgetCents,
      recordedWorkCents: summary ? (summary.totalCents ?? job.budgetCents) : null,
      cancelled: job.status === 'CANCELLED',
      refunded: payment === 'REFUNDED',
      rating: money?.review?.rating ?? null,
      closedOut: summary !== undefined,
    };
  });
}

export const businessHistory = (store: Store): HistoryJob[] => [...pastHistory(store), ...liveHistory(store)];
