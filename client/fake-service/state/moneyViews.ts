// The money answers as the service makes them from the closed-out jobs (closedJobs.ts): figures,
// the wallet, the ledgers with their 500-job limit and the CSV files. A job closed out a moment ago
// is in every one of them.
import {
  paidJobsOfMechanic,
  paidJobsOfOperator,
  mechanicFeeCents,
  mechanicNetCents,
  operatorCostCents,
} from './closedJobs';
import { cardExpired, moneyOf, type CardRecord } from './moneyState';
import { jobTypeWord } from './serviceWords';
import type { Card } from '../../src/core/api/records/money';
import type { ClosedJob } from './pastJobs';
import { processingText } from './rules';
import type { Account } from './seed';
import type { Store } from './model';

/** The most recent jobs a ledger and its CSV hold. */
export const LEDGER_LIMIT = 500;

const dayOf = (at: string | Date) => new Date(at).toISOString().slice(0, 10);

export function earningsLedger(store: Store, mechanic: Account) {
  const pricing = store.deskAdmin.pricing;
  const all = paidJobsOfMechanic(store, mechanic.id);
  const shown = all.slice(0, LEDGER_LIMIT);
  const lines = shown.map((job) => {
    const fee = mechanicFeeCents(pricing, job);
    return {
      jobId: job.jobId,
      date: dayOf(job.closedAt),
      tail: job.tail,
      inspectionType: job.inspectionType ?? '',
      counterparty: job.operatorName,
      grossCents: job.priceCents,
      feeCents: fee,
      ...(job.matchedFeePct > 0 ? { feePct: job.matchedFeePct } : {}),
      netCents: mechanicNetCents(pricing, job),
      heldCents: job.heldCents,
    };
  });
  const byType: { inspectionType: string | null; jobs: number; grossCents: number }[] = [];
  for (const job of shown) {
    let entry = byType.find((e) => e.inspectionType === job.inspectionType);
    if (!entry) byType.push((entry = { inspectionType: job.inspectionType, jobs: 0, grossCents: 0 }));
    entry.jobs += 1;
    entry.grossCents += job.priceCents ?? 0;
  }
  const sum = (f: (l: (typeof lines)[number]) => number) => lines.reduce((s, l) => s + f(l), 0);
  return {
    totals: {
      jobs: lines.length,
      jobsWithAmount: lines.filter((l) => l.grossCents !== null).length,
      grossCents: sum((l) => l.grossCents ?? 0),
      feeCents: sum((l) => l.feeCents),
      netCents: sum((l) => l.netCents ?? 0),
      jobsSettledDirectly: shown.filter((j) => j.payment === 'UNPAID').length,
      jobsRefunded: shown.filter((j) => j.payment === 'REFUNDED').length,
    },
    processing: processingText(pricing),
    feePct: 0,
    byType,
    lines,
    truncated: all.length > LEDGER_LIMIT,
  };
}

export function earningsFigures(store: Store, mechanic: Account) {
  const { totals, processing, feePct } = earningsLedger(store, mechanic);
  return {
    grossCents: totals.grossCents,
    feeCents: totals.feeCents,
    netCents: totals.netCents,
    jobs: totals.jobs,
    jobsWithAmount: totals.jobsWithAmount,
    feePct,
    processing,
  };
}

const paymentStatusOf = (job: ClosedJob) =>
  job.payment === 'REFUNDED' ? 'REFUNDED' : job.payment === 'PAID' ? 'SUCCEEDED' : null;

export function spendLedger(store: Store, operator: Account) {
  const all = paidJobsOfOperator(store, operator.id);
  const shown = all.slice(0, LEDGER_LIMIT);
  const lines = shown.map((job) => {
    const cost = operatorCostCents(job);
    return {
      jobId: job.jobId,
      date: dayOf(job.closedAt),
      tail: job.tail,
      airport: job.airport,
      inspectionType: job.inspectionType ?? '',
      counterparty: job.mechanicName,
      costCents: cost,
      totalCents: cost,
      paidCents: job.payment === 'PAID' ? cost : null,
      paymentStatus: paymentStatusOf(job),
    };
  });
  const byAircraft: { tail: string; jobs: number; totalCents: number }[] = [];
  for (const line of lines) {
    let entry = byAircraft.find((e) => e.tail === line.tail);
    if (!entry) byAircraft.push((entry = { tail: line.tail, jobs: 0, totalCents: 0 }));
    entry.jobs += 1;
    entry.totalCents += line.costCents ?? 0;
  }
  return {
    totals: {
      lines: lines.length,
      linesWithRecorded: lines.filter((l) => l.costCents !== null).length,
      recordedCents: lines.reduce((s, l) => s + (l.costCents ?? 0), 0),
      settledCents: lines.reduce((s, l) => s + (l.paidCents ?? 0), 0),
      linesSettled: lines.filter((l) => l.paidCents !== null).length,
      linesRefunded: lines.filter((l) => l.paymentStatus === 'REFUNDED').length,
    },
    byAircraft,
    lines,
    truncated: all.length > LEDGER_LIMIT,
  };
}

export function spendFigures(store: Store, operator: Account) {
  const { totals } = spendLedger(store, operator);
  return {
    lines: totals.lines,
    recordedCents: totals.recordedCents,
    settledCents: totals.settledCents,
    linesRefunded: totals.linesRefunded,
  };
}

/** One CSV field: quoted when it holds a comma, a quote or a line break. */
function csvField(value: string | number | null): string {
  const text = value === null ? '' : String(value);
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

const dollars = (cents: number | null) => (cents === null ? '' : (cents / 100).toFixed(2));
const csvText = (rows: (string | number | null)[][]) =>
  rows.map((r) => r.map(csvField).join(',')).join('\r\n') + '\r\n';

const PAYMENT_WORDS: Record<string, string> = { SUCCEEDED: 'Paid', REFUNDED: 'Refunded' };

export function earningsCsv(store: Store, mechanic: Account) {
  const ledger = earningsLedger(store, mechanic);
  const rows = [
    ['Date', 'Tail', 'Job type', 'Operator', 'Gross', 'Fee', 'Net', 'Held'],
    ...ledger.lines.map((l) => [
      l.date,
      l.tail,
      jobTypeWord(l.inspectionType),
      l.counterparty,
      dollars(l.grossCents),
      dollars(l.feeCents),
      dollars(l.netCents),
      dollars(l.heldCents),
    ]),
  ];
  return { filename: `quorvel-earnings-${dayOf(store.now())}.csv`, csv: csvText(rows) };
}

export function spendCsv(store: Store, operator: Account) {
  const ledger = spendLedger(store, operator);
  const rows = [
    ['Date', 'Tail', 'Airport', 'Work', 'Mechanic', 'Job total', 'Paid here', 'Payment'],
    ...ledger.lines.map((l) => [
      l.date,
      l.tail,
      l.airport,
      jobTypeWord(l.inspectionType),
      l.counterparty,
      dollars(l.costCents),
      dollars(l.paidCents),
      l.paymentStatus ? (PAYMENT_WORDS[l.paymentStatus] ?? l.paymentStatus) : '',
    ]),
  ];
  return { filename: moneyOf(operator).spendCsvName(dayOf(store.now())), csv: csvText(rows) };
}

export const cardView = (card: CardRecord, now: Date): Card => ({ ...card, expired: cardExpired(card, now) });
