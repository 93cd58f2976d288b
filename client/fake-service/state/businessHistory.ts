// The jobs the owner's business figures are counted from: the jobs closed out before these records
// begin (the same list the ledgers and the desk's revenue count) and every job posted since, each as
// the figures read it (posted, taken, paid, its fee, its recorded cost, cancelled, refunded, its
// review), made from the one model.
import { closedJobCharge } from './closedJobs';
import { chargeOf } from './jobMoney';
import { platformShareCents } from './rules';
import { timelineOf } from './jobSideRecords';
import type { HistoryJob } from './deskAdminState';
import type { Store } from './model';

/** A job closed out before these records: posted and accepted on the day it was closed out. */
function pastHistory(store: Store): HistoryJob[] {
  return store.state.pastJobs.map((job) => {
    // A refunded payment is money that did not stay: neither GMV nor revenue.
    const charge = job.payment === 'PAID' ? closedJobCharge(job) : null;
    return {
      postedAt: job.closedAt,
      operatorId: job.operatorId,
      mechanicId: job.mechanicId,
      minutesToAccept: null,
      minutesToOnSite: null,
      paidCents: charge?.chargeCents ?? null,
      paidWorkCents: charge?.priceCents ?? null,
      feeCents: charge === null ? null : platformShareCents(charge, job.matchedFeePct),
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
    const timeline = timelineOf(store, job);
    const matchedAt = timeline.find((e) => e.status === 'MATCHED')?.at;
    const onSiteAt = timeline.find((e) => e.status === 'IN_PROGRESS')?.at;
    const charge = payment === 'PAID' ? chargeOf(store, job) : null;
    // A cancellation fee kept from a refund is money that stayed: the mechanic's, not the platform's.
    const fee = store.desk.jobs.get(job.id)?.cancellationFee;
    const kept = payment === 'REFUNDED' && fee?.settled ? fee.cents : null;
    const summary = money?.summaries.findLast((s) => s.supersededBy === null);
    return {
      postedAt: job.postedAt,
      operatorId: job.postedBy,
      mechanicId: job.mechanicId,
      minutesToAccept: matchedAt
        ? Math.round((Date.parse(matchedAt) - Date.parse(job.postedAt)) / 60_000)
        : null,
      minutesToOnSite:
        matchedAt && onSiteAt ? Math.round((Date.parse(onSiteAt) - Date.parse(matchedAt)) / 60_000) : null,
      paidCents: charge?.chargeCents ?? kept,
      paidWorkCents: charge?.priceCents ?? kept,
      feeCents: charge === null ? (kept === null ? null : 0) : platformShareCents(charge, 0),
      recordedWorkCents: summary ? (summary.totalCents ?? job.budgetCents) : null,
      cancelled: job.status === 'CANCELLED',
      refunded: payment === 'REFUNDED',
      rating: money?.review?.rating ?? null,
      closedOut: summary !== undefined,
    };
  });
}

export const businessHistory = (store: Store): HistoryJob[] => [...pastHistory(store), ...liveHistory(store)];
