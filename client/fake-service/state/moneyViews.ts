// The money answers as the service makes them from the records of moneyState.ts: figures, the
// wallet, the ledgers with their 500-job limit and the CSV files.
import {
  cardExpired,
  type CardRecord,
  type EarningsRecord,
  type MoneyRecords,
  type SpendRecord,
} from './moneyState';

const DAY_MS = 86_400_000;
/** The most recent jobs a ledger and its CSV hold. */
export const LEDGER_LIMIT = 500;
/** Card processing that mechanics pay instead of a platform fee. */
export const PROCESSING = { bps: 290, fixedCents: 30, text: '2.9% + 30¢' } as const;

const dayOf = (now: Date, daysAgo: number) =>
  new Date(now.getTime() - daysAgo * DAY_MS).toISOString().slice(0, 10);

function feeOf(line: EarningsRecord): number {
  if (line.grossCents === null || !line.paidByCard) return 0;
  if (line.feePct > 0) return Math.round((line.grossCents * line.feePct) / 100);
  return Math.round((line.grossCents * PROCESSING.bps) / 10_000) + PROCESSING.fixedCents;
}

const newestFirst = <T extends { daysAgo: number }>(lines: readonly T[]) =>
  [...lines].sort((a, b) => a.daysAgo - b.daysAgo).slice(0, LEDGER_LIMIT);

export function earningsLedger(money: MoneyRecords, now: Date) {
  const shown = newestFirst(money.earnings);
  const lines = shown.map((line) => {
    const fee = feeOf(line);
    return {
      jobId: line.jobId,
      date: dayOf(now, line.daysAgo),
      tail: line.tail,
      inspectionType: line.inspectionType ?? '',
      counterparty: line.counterparty,
      grossCents: line.grossCents,
      feeCents: fee,
      ...(line.feePct > 0 ? { feePct: line.feePct } : {}),
      netCents: line.grossCents === null ? null : line.grossCents - fee,
      heldCents: line.heldCents,
    };
  });
  const byType: { inspectionType: string | null; jobs: number; grossCents: number }[] = [];
  for (const line of shown) {
    let entry = byType.find((e) => e.inspectionType === line.inspectionType);
    if (!entry) byType.push((entry = { inspectionType: line.inspectionType, jobs: 0, grossCents: 0 }));
    entry.jobs += 1;
    entry.grossCents += line.grossCents ?? 0;
  }
  const sum = (f: (l: (typeof lines)[number]) => number) => lines.reduce((s, l) => s + f(l), 0);
  return {
    totals: {
      jobs: lines.length,
      jobsWithAmount: lines.filter((l) => l.grossCents !== null).length,
      grossCents: sum((l) => l.grossCents ?? 0),
      feeCents: sum((l) => l.feeCents),
      netCents: sum((l) => l.netCents ?? 0),
      jobsSettledDirectly: shown.filter((l) => !l.paidByCard).length,
      jobsRefunded: shown.filter((l) => l.refunded).length,
    },
    processing: PROCESSING.text,
    feePct: 0,
    byType,
    lines,
    truncated: money.earnings.length > LEDGER_LIMIT,
  };
}

export function earningsFigures(money: MoneyRecords, now: Date) {
  const { totals, processing, feePct } = earningsLedger(money, now);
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

const costOf = (line: SpendRecord) => line.costCents;

export function spendLedger(money: MoneyRecords, now: Date) {
  const shown = newestFirst(money.spend);
  const lines = shown.map((line) => ({
    jobId: line.jobId,
    date: dayOf(now, line.daysAgo),
    tail: line.tail,
    airport: line.airport,
    inspectionType: line.inspectionType ?? '',
    counterparty: line.counterparty,
    costCents: costOf(line),
    totalCents: costOf(line),
    paidCents: line.paidCents,
    paymentStatus: line.refunded ? 'REFUNDED' : line.paidCents !== null ? 'SUCCEEDED' : null,
  }));
  const byAircraft: { tail: string; jobs: number; totalCents: number }[] = [];
  for (const line of shown) {
    let entry = byAircraft.find((e) => e.tail === line.tail);
    if (!entry) byAircraft.push((entry = { tail: line.tail, jobs: 0, totalCents: 0 }));
    entry.jobs += 1;
    entry.totalCents += costOf(line) ?? 0;
  }
  return {
    totals: {
      lines: lines.length,
      linesWithRecorded: shown.filter((l) => costOf(l) !== null).length,
      recordedCents: shown.reduce((s, l) => s + (costOf(l) ?? 0), 0),
      settledCents: shown.reduce((s, l) => s + (l.paidCents ?? 0), 0),
      linesSettled: shown.filter((l) => l.paidCents !== null).length,
      linesRefunded: shown.filter((l) => l.refunded).length,
    },
    byAircraft,
    lines,
    truncated: money.spend.length > LEDGER_LIMIT,
  };
}

export function spendFigures(money: MoneyRecords, now: Date) {
  const { totals } = spendLedger(money, now);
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

export function earningsCsv(money: MoneyRecords, now: Date) {
  const ledger = earningsLedger(money, now);
  const rows = [
    ['Date', 'Tail', 'Job type', 'Operator', 'Gross', 'Fee', 'Net', 'Held'],
    ...ledger.lines.map((l) => [
      l.date,
      l.tail,
      l.inspectionType || 'Maintenance',
      l.counterparty,
      dollars(l.grossCents),
      dollars(l.feeCents),
      dollars(l.netCents),
      dollars(l.heldCents),
    ]),
  ];
  return { filename: `quorvel-earnings-${dayOf(now, 0)}.csv`, csv: csvText(rows) };
}

export function spendCsv(money: MoneyRecords, now: Date) {
  const ledger = spendLedger(money, now);
  const rows = [
    ['Date', 'Tail', 'Airport', 'Work', 'Mechanic', 'Job total', 'Paid here', 'Payment'],
    ...ledger.lines.map((l) => [
      l.date,
      l.tail,
      l.airport,
      l.inspectionType || 'Maintenance',
      l.counterparty,
      dollars(l.costCents),
      dollars(l.paidCents),
      l.paymentStatus ?? '',
    ]),
  ];
  return { filename: money.spendCsvName(dayOf(now, 0)), csv: csvText(rows) };
}

/** The wallet: the balance, the coming payout, the earnings for the chart and the activity. */
export function walletSummary(money: MoneyRecords, now: Date) {
  const at = (daysAgo: number) => new Date(now.getTime() - daysAgo * DAY_MS).toISOString();
  const paid = money.earnings.filter((l) => l.paidByCard && l.grossCents !== null);
  const older = [95, 130, 160, 200, 250, 300, 340].map((daysAgo, i) => ({
    at: at(daysAgo),
    netCents: 52_000 + i * 9_150,
  }));
  const earnings = [
    ...paid.map((l) => ({ at: at(l.daysAgo), netCents: (l.grossCents ?? 0) - feeOf(l) })),
    ...older,
  ];
  const recent = paid.filter((l) => l.daysAgo <= 2);
  const pendingCents = recent.reduce((s, l) => s + (l.grossCents ?? 0) - feeOf(l), 0);
  const availableCents = 18_450;
  const arrives = new Date(now.getTime() + 2 * DAY_MS).toISOString().slice(0, 10);
  const activity = [
    ...paid.slice(0, 3).map((l) => ({
      label: `Payment for ${l.tail}`,
      detail: l.counterparty,
      at: at(l.daysAgo),
      amountCents: (l.grossCents ?? 0) - feeOf(l),
      reversedCents: l.refunded ? (l.grossCents ?? 0) - feeOf(l) : 0,
    })),
    { label: 'Payout to your bank', detail: '', at: at(5), amountCents: -166_010, reversedCents: 0 },
    { label: 'Balance adjustment', detail: 'Rounding', at: at(6), amountCents: 0, reversedCents: 0 },
  ];
  return {
    balanceCents: availableCents + pendingCents,
    availableCents,
    pendingCents,
    nextPayout: { amountCents: availableCents, arrivesOn: arrives, estimated: true },
    paidOutCents: 1_204_310,
    earnings,
    activity,
    schedule: 'every Tuesday and Friday',
  };
}

export const cardView = (card: CardRecord, now: Date) => ({ ...card, expired: cardExpired(card, now) });
