// The ledgers' words: the error line, job types and the counted notes.
import { errorText } from '../../core/api/apiError';
import type { EarningsLedger, SpendLedger } from '../../core/api/records/money';
import { INSPECTION_TYPE_LABELS } from '../../ui/jobs/labels';
import { isKeyOf } from '../../core/isKeyOf';

export type LedgerSubject = 'Your earnings' | 'Your spend';

export function ledgerErrorText(error: unknown, subject: LedgerSubject): string {
  return errorText(error, {
    offline: `No connection. ${subject} needs one.`,
    failed: `${subject} did not load. Come back to it to try again.`,
  });
}

/** "Maintenance" for no type, the type's label, or the type itself when it has none. */
export function jobTypeWord(type: string | null | undefined): string {
  if (!type) return 'Maintenance';
  return isKeyOf(INSPECTION_TYPE_LABELS, type) ? INSPECTION_TYPE_LABELS[type] : type;
}

/** The first wording for a count of exactly one, the second for any other. */
const pick = (n: number, one: string, other: string) => (n === 1 ? one : other);

export const countOf = (n: number, word: string): string => `${n} ${word}${n === 1 ? '' : 's'}`;

export function earningsFeeSub(ledger: EarningsLedger): string {
  if (ledger.processing !== undefined)
    return `Card processing (${ledger.processing}) on jobs paid by card; no platform fee since 18 November 2026, and older jobs show the fee they were matched at. A deductible business expense.`;
  if (ledger.topRatedFeePct !== undefined && ledger.topRatedFeePct < ledger.feePct)
    return `${ledger.feePct}% (${ledger.topRatedFeePct}% Top Rated) on labour and call-out, none on parts. A deductible business expense.`;
  return `${ledger.feePct}% on labour and call-out, none on parts. A deductible business expense.`;
}

export function settledDirectlyNote(n: number): string {
  return `${n}${pick(n, ' job has', ' jobs have')} not been paid by card here: still waiting for the operator, or settled with them directly. Nothing comes off ${pick(n, 'it', 'them')}.`;
}

export const refundedLead = (n: number): string => `${n} card payment${pick(n, ' was', 's were')} refunded.`;

export function missingCostNote(n: number): string {
  return `${n} closed-out job${pick(n, ' has', 's have')} no cost recorded, so ${pick(n, 'it is', 'they are')} missing from these totals. Sign a correction to include ${pick(n, 'it', 'them')}.`;
}

export function spendUnsettledNote(c: number): string {
  return `${c}${pick(c, ' job has', ' jobs have')} not been paid by card here: still to pay, or settled with the mechanic directly, so ${pick(c, 'it appears', 'they appear')} under cost of work but not under paid through Quorvel.`;
}

export function spendRefundedNote(n: number): string {
  return `${refundedLead(n)} The work still shows under cost of work. Check whether you settled ${pick(n, 'it', 'them')} with the mechanic another way.`;
}

/** The held amount over the lines shown. */
export const heldCents = (ledger: EarningsLedger): number =>
  ledger.lines.reduce((sum, line) => sum + (line.heldCents ?? 0), 0);

/** Spend lines neither paid by card here nor refunded. */
export const unsettledCount = (ledger: SpendLedger): number =>
  ledger.totals.lines - ledger.totals.linesSettled - ledger.totals.linesRefunded;
