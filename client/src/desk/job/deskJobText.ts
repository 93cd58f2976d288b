// The desk job page's texts worked out from the job: the status rows, payment words, an answer's
// line and the local times of the ETA field.
import type { DeskNotice } from '../useDeskAction';
import { formatMoney } from '../../ui/format/money';
import type { JobStatus } from '../../core/api/records/job';
import type { DeskAnswer, DeskJob, StatusChangeAnswer } from '../../core/api/records/desk';

export interface StatusCorrection {
  status: JobStatus;
  label: string;
  note: string;
}

export const STATUS_CORRECTIONS: readonly StatusCorrection[] = [
  { status: 'EN_ROUTE', label: 'Set en route', note: 'Corrected by dispatch: mechanic en route' },
  { status: 'IN_PROGRESS', label: 'Set in progress', note: 'Corrected by dispatch: work in progress' },
  { status: 'COMPLETE', label: 'Set complete', note: 'Closed by dispatch' },
];
export const CANCEL_CORRECTION: StatusCorrection = {
  status: 'CANCELLED',
  label: 'Cancel request',
  note: 'Request cancelled',
};
export const ALL_STATUS_CORRECTIONS: readonly StatusCorrection[] = [...STATUS_CORRECTIONS, CANCEL_CORRECTION];

export const defaultNotes = (): Record<string, string> =>
  Object.fromEntries(ALL_STATUS_CORRECTIONS.map((row) => [row.status, row.note]));

const two = (n: number) => String(n).padStart(2, '0');

/** The local date and time as a local date-time input holds it (YYYY-MM-DDTHH:MM); "" for none. */
export function toLocalInputValue(iso: string | null | undefined): string {
  if (!iso) return '';
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** The local time of day for the tracker: the hour without a leading zero, two-digit minutes. */
export function etaClock(iso: string | null | undefined): string | null {
  if (!iso) return null;
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? null : `${d.getHours()}:${two(d.getMinutes())}`;
}

export function paymentText(job: DeskJob): string {
  const { payment } = job;
  if (payment.status === 'PAID')
    return payment.priceCents != null ? `Paid: ${formatMoney(payment.priceCents)}` : 'Paid';
  if (payment.status === 'REFUNDED') return 'Refunded';
  if (payment.priceCents == null) return 'Unpaid';
  return `Unpaid: ${job.mechanic ? 'price' : 'budget'} ${formatMoney(payment.priceCents)}`;
}

/** What goes to the mechanic: of a paid job, or the kept cancellation fee of a refunded one. */
export function payoutText(job: DeskJob): string {
  if (job.payment.status === 'REFUNDED' && job.payment.mechanicPayoutCents != null)
    return formatMoney(job.payment.mechanicPayoutCents);
  if (job.payment.status !== 'PAID') return '-';
  return job.payment.mechanicPayoutCents == null
    ? 'Nothing: payment was not split'
    : formatMoney(job.payment.mechanicPayoutCents);
}

/** Whether the status rows offer to cancel the job: only while it is neither complete nor cancelled. */
export const cancelOffered = (job: DeskJob): boolean =>
  !job.statusLocked && job.status !== 'COMPLETE' && job.status !== 'CANCELLED';

/** The warning above the status rows of a paid job the page offers to cancel, or null. */
export function paidWarning(job: DeskJob): string | null {
  if (job.payment.status !== 'PAID' || !cancelOffered(job)) return null;
  const price = job.payment.priceCents != null ? ` (${formatMoney(job.payment.priceCents)})` : '';
  const split = job.payment.mechanicPayoutCents != null;
  return ` This job is paid${price}. Cancelling refunds the operator${split ? ' and reverses the transfer to the mechanic.' : '.'}`;
}

export function distanceText(miles: number | null): string {
  if (miles == null) return '';
  return ` · ${miles < 1 ? 'on the field' : `${miles} mi away`}`;
}

/** What the operator would be charged for the answer: its total, else its quote; null without a quote. */
export const answerAmount = (answer: DeskAnswer): number | null =>
  answer.quoteCents == null ? null : (answer.totalCents ?? answer.quoteCents);

/** The notice after a status change. */
export function statusNotice(answer: StatusChangeAnswer): DeskNotice {
  if (answer.unchanged) return { text: 'It already had that status. Nothing changed.', tone: 'good' };
  if (answer.refund?.status === 'failed') {
    return {
      text: `Done, but THE REFUND FAILED (${answer.refund.reason ?? 'no reason given'}). The operator has not been paid back; resolve it in the Stripe dashboard.`,
      tone: 'bad',
    };
  }
  if (answer.refund?.status === 'refunded') {
    return { text: "Done. The payment was refunded and the mechanic's transfer reversed.", tone: 'good' };
  }
  return { text: 'Done.', tone: 'good' };
}
