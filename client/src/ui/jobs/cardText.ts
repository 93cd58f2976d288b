// The job card's computed lines.
import { formatMoney, wholeMilesText } from '../format/money';
import type { JobListItem, PaymentStatus } from '../../core/api/records/job';

function milesText(miles: number): string {
  return miles < 1 ? 'under 1' : wholeMilesText(miles);
}

/** The distance part of the card's place line: " · 12 mi from you", " · 40 mi away" or nothing. */
export function distanceSuffix(miles?: number | null, milesFromYou?: number | null): string {
  if (milesFromYou != null) return ` · ${milesText(milesFromYou)} mi from you`;
  if (miles != null) return ` · ${milesText(miles)} mi away`;
  return '';
}

const PAYMENT_WORDS: Record<PaymentStatus, string> = { PAID: ' paid', REFUNDED: ' refunded', UNPAID: ' due' };

/** "Finished 5 Mar · $1,250 paid", "Cancelled 5 Mar", or null for a job that has not finished. */
export function finishedLine(
  job: Pick<JobListItem, 'finishedAt' | 'status' | 'budgetCents' | 'paymentStatus'>,
): string | null {
  if (!job.finishedAt) return null;
  const finished = new Date(job.finishedAt);
  if (Number.isNaN(finished.getTime())) return null;
  const date = finished.toLocaleDateString(undefined, { day: 'numeric', month: 'short' });
  if (job.status === 'CANCELLED') return `Cancelled ${date}`;
  if (job.status !== 'COMPLETE') return null;
  if (job.budgetCents == null) return `Finished ${date}`;
  const paid = job.paymentStatus ? (PAYMENT_WORDS[job.paymentStatus] ?? '') : '';
  return `Finished ${date} · ${formatMoney(job.budgetCents)}${paid}`;
}
