// "Maintenance spend": every closed-out job the operator posted, with its cost and what was paid
// by card through the service.
import type { SpendLedger, SpendLine } from '../../core/api/records/money';
import { formatMoney } from '../../ui/format/money';
import { formatDate } from '../../ui/format/time';
import type { LedgerPageProps } from './EarningsLedgerPage';
import { LedgerFrame } from './LedgerFrame';
import { CsvButton, LedgerLimitNote, LedgerStat } from './LedgerParts';
import { JobButton, LedgerBody, LedgerBreakdown, LedgerTable, type LedgerColumn } from './LedgerTable';
import { countOf, jobTypeWord, spendRefundedNote, spendUnsettledNote, unsettledCount } from './ledgerText';
import { useLedger } from './useLedger';

/** The job's cost: `costCents` wins, then `totalCents`, else a dash. */
export function costText(line: SpendLine): string {
  const cents = line.costCents ?? line.totalCents;
  return cents === null || cents === undefined ? '-' : formatMoney(cents);
}

export function paidText(line: SpendLine): string {
  if (line.paidCents !== null && line.paidCents !== undefined) return formatMoney(line.paidCents);
  return line.paymentStatus === 'REFUNDED' ? 'refunded' : '-';
}

const SPEND_COLUMNS: LedgerColumn<SpendLine>[] = [
  { label: 'Date', cell: (line) => formatDate(line.date) },
  {
    label: 'Aircraft',
    cell: (line) => (
      <>
        <JobButton tail={line.tail} />
        <span className="ledger-sub">{line.airport}</span>
      </>
    ),
  },
  {
    label: 'Work',
    cell: (line) => (
      <>
        {jobTypeWord(line.inspectionType)}
        <span className="ledger-sub">{line.counterparty}</span>
      </>
    ),
  },
  { label: 'Job total', num: true, cell: costText },
  { label: 'Paid here', num: true, cell: paidText },
];

function SpendBody({ ledger, api, onOpenJob }: { ledger: SpendLedger } & LedgerPageProps) {
  const t = ledger.totals;
  if (t.lines === 0)
    return (
      <p className="desk-empty">
        Nothing here yet. Once a mechanic closes out a job, it appears as a line you can export for your
        books.
      </p>
    );
  const unsettled = unsettledCount(ledger);
  return (
    <>
      <div className="desk-stats ledger-stats">
        <LedgerStat
          label="Total cost of work"
          value={formatMoney(t.recordedCents)}
          sub={`across ${t.linesWithRecorded} of ${t.lines} jobs`}
        />
        <LedgerStat
          label="Paid through Quorvel"
          value={formatMoney(t.settledCents)}
          sub={`${countOf(t.linesSettled, 'job')} by card`}
        />
        <LedgerStat label="Aircraft" value={String(ledger.byAircraft.length)} />
      </div>
      <CsvButton load={() => api.spendCsv()} />
      {unsettled > 0 && <p className="section-note">{spendUnsettledNote(unsettled)}</p>}
      {t.linesRefunded > 0 && <p className="section-note">{spendRefundedNote(t.linesRefunded)}</p>}
      <LedgerBreakdown
        id="by-aircraft"
        title="By aircraft"
        rows={ledger.byAircraft.map((entry) => ({
          key: entry.tail,
          label: entry.tail,
          jobs: entry.jobs,
          cents: entry.totalCents,
        }))}
      />
      <LedgerTable
        columns={SPEND_COLUMNS}
        lines={ledger.lines}
        totals={[formatMoney(t.recordedCents), formatMoney(t.settledCents)]}
        onOpenJob={onOpenJob}
      />
      {ledger.truncated && <LedgerLimitNote />}
    </>
  );
}

export function SpendLedgerPage(props: LedgerPageProps) {
  const loaded = useLedger(() => props.api.spendLedger(), 'Your spend');
  return (
    <LedgerFrame title="Maintenance spend" lede="Every closed-out job, for your books." onBack={props.onBack}>
      <LedgerBody loaded={loaded} loadingText="Loading your spend…">
        {(ledger) => <SpendBody ledger={ledger} {...props} />}
      </LedgerBody>
    </LedgerFrame>
  );
}
