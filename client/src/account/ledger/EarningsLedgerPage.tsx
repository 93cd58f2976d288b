// "Your earnings": every job the mechanic closed out, with gross, what came off and net.
import type { ApiClient } from '../../core/api/apiClient';
import type { EarningsLedger, EarningsLine } from '../../core/api/records/money';
import { formatMoney } from '../../ui/format/money';
import { formatDate } from '../../ui/format/time';
import { CsvButton, LedgerLimitNote, LedgerStat } from './LedgerParts';
import { JobButton, LedgerBody, LedgerBreakdown, LedgerTable, type LedgerColumn } from './LedgerTable';
import { LedgerFrame, NotTaxDocument } from './LedgerFrame';
import {
  earningsFeeSub,
  heldCents,
  jobTypeWord,
  missingCostNote,
  refundedLead,
  settledDirectlyNote,
} from './ledgerText';
import { useLedger } from './useLedger';

export interface LedgerPageProps {
  api: ApiClient;
  onBack: () => void;
  onOpenJob: (jobId: string) => void;
}

const minus = (cents: number) => `−${formatMoney(cents)}`;
const orDash = (cents: number | null) => (cents === null ? '-' : formatMoney(cents));

function FeeCell({ line, ledgerFeePct }: { line: EarningsLine; ledgerFeePct: number }) {
  if (line.feeCents === 0) return <>-</>;
  return (
    <>
      {minus(line.feeCents)}
      {line.feePct !== undefined && line.feePct !== ledgerFeePct && (
        <span className="ledger-sub">{`at ${line.feePct}%`}</span>
      )}
    </>
  );
}

const earningsColumns = (ledgerFeePct: number): LedgerColumn<EarningsLine>[] => [
  { label: 'Date', cell: (line) => formatDate(line.date) },
  {
    label: 'Job',
    cell: (line) => (
      <>
        <JobButton tail={line.tail} />
        <span className="ledger-sub">{`${jobTypeWord(line.inspectionType)} · ${line.counterparty}`}</span>
      </>
    ),
  },
  { label: 'Gross', num: true, cell: (line) => orDash(line.grossCents) },
  { label: 'Fee', num: true, cell: (line) => <FeeCell line={line} ledgerFeePct={ledgerFeePct} /> },
  { label: 'Net', num: true, cell: (line) => orDash(line.netCents) },
];

function EarningsBody({ ledger, api, onOpenJob }: { ledger: EarningsLedger } & LedgerPageProps) {
  const t = ledger.totals;
  if (t.jobs === 0)
    return (
      <p className="desk-empty">
        Nothing here yet. Close out a job with its cost and it appears as a line you can hand to your
        accountant.
      </p>
    );
  const held = heldCents(ledger);
  const missing = t.jobs - t.jobsWithAmount;
  return (
    <>
      <div className="desk-stats ledger-stats">
        <LedgerStat
          label="Gross invoiced"
          value={formatMoney(t.grossCents)}
          sub={`${t.jobsWithAmount} of ${t.jobs} jobs`}
        />
        <LedgerStat
          label={ledger.processing !== undefined ? 'Fees and card processing' : 'Platform fee'}
          value={minus(t.feeCents)}
          sub={earningsFeeSub(ledger)}
        />
        <LedgerStat label="Net to you" value={formatMoney(t.netCents)} />
      </div>
      <CsvButton load={() => api.earningsCsv()} />
      {t.jobsSettledDirectly > 0 && (
        <p className="section-note">{settledDirectlyNote(t.jobsSettledDirectly)}</p>
      )}
      {t.jobsRefunded > 0 && (
        <p className="section-note">
          <strong>{refundedLead(t.jobsRefunded)}</strong> The gross still counts the work. Check you were paid
          another way, and talk to dispatch if not.
        </p>
      )}
      {held > 0 && (
        <p className="section-note">
          <strong>{`${formatMoney(held)} was paid by card but has not been sent to you`}</strong>: usually
          because payouts were not set up when the job was paid. Talk to dispatch.
        </p>
      )}
      {missing > 0 && <p className="notice ledger-warn">{missingCostNote(missing)}</p>}
      <LedgerBreakdown
        id="by-type"
        title="By job type"
        rows={ledger.byType.map((entry) => ({
          key: entry.inspectionType ?? '',
          label: entry.inspectionType ? jobTypeWord(entry.inspectionType) : 'Ordinary maintenance',
          jobs: entry.jobs,
          cents: entry.grossCents,
        }))}
      />
      <LedgerTable
        columns={earningsColumns(ledger.feePct)}
        lines={ledger.lines}
        totals={[formatMoney(t.grossCents), minus(t.feeCents), formatMoney(t.netCents)]}
        onOpenJob={onOpenJob}
      />
      {ledger.truncated && <LedgerLimitNote />}
      <NotTaxDocument />
    </>
  );
}

export function EarningsLedgerPage(props: LedgerPageProps) {
  const loaded = useLedger(() => props.api.earningsLedger(), 'Your earnings');
  return (
    <LedgerFrame
      title="Your earnings"
      lede="Every job you closed out, with what came off each one broken out."
      onBack={props.onBack}
    >
      <LedgerBody loaded={loaded} loadingText="Loading your earnings…">
        {(ledger) => <EarningsBody ledger={ledger} {...props} />}
      </LedgerBody>
    </LedgerFrame>
  );
}
