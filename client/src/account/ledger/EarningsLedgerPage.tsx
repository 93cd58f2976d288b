// "Your earnings": every job the mechanic closed out, with gross, what came off and net.
import type { ApiClient } from '../../core/api/apiClient';
import type { EarningsLedger, EarningsLine } from '../../core/api/moneyRecords';
import { formatMoney } from '../../ui/format/money';
import { formatDate } from '../../ui/format/time';
import { CsvButton, LedgerLimitNote, LedgerStat } from './LedgerParts';
import { LedgerFrame, NotTaxDocument } from './LedgerFrame';
import {
  countOf,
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
      {ledger.byType.length > 1 && (
        <section className="panel ledger-breakdown" aria-labelledby="by-type">
          <h2 id="by-type">By job type</h2>
          <ul className="desk-list">
            {ledger.byType.map((entry) => (
              <li key={entry.inspectionType ?? ''} className="desk-list-row">
                <span className="ledger-grow">
                  {entry.inspectionType ? jobTypeWord(entry.inspectionType) : 'Ordinary maintenance'}
                </span>
                <span className="meta">{countOf(entry.jobs, 'job')}</span>
                <span className="num">{formatMoney(entry.grossCents)}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
      <div className="desk-table-wrap">
        <table className="desk-table ledger-table">
          <thead>
            <tr>
              <th scope="col">Date</th>
              <th scope="col">Job</th>
              <th scope="col" className="num">
                Gross
              </th>
              <th scope="col" className="num">
                Fee
              </th>
              <th scope="col" className="num">
                Net
              </th>
            </tr>
          </thead>
          <tbody>
            {ledger.lines.map((line) => (
              <tr key={line.jobId} className="clickable" onClick={() => onOpenJob(line.jobId)}>
                <td data-label="Date">{formatDate(line.date)}</td>
                <td data-label="Job">
                  {/* The row opens the job; the button gives the keyboard a way to it. */}
                  <button type="button" className="link ledger-job">
                    {line.tail}
                  </button>
                  <span className="ledger-sub">{`${jobTypeWord(line.inspectionType)} · ${line.counterparty}`}</span>
                </td>
                <td className="num" data-label="Gross">
                  {orDash(line.grossCents)}
                </td>
                <td className="num" data-label="Fee">
                  <FeeCell line={line} ledgerFeePct={ledger.feePct} />
                </td>
                <td className="num" data-label="Net">
                  {orDash(line.netCents)}
                </td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <td colSpan={2}>Total</td>
              <td className="num" data-label="Gross">
                {formatMoney(t.grossCents)}
              </td>
              <td className="num" data-label="Fee">
                {minus(t.feeCents)}
              </td>
              <td className="num" data-label="Net">
                {formatMoney(t.netCents)}
              </td>
            </tr>
          </tfoot>
        </table>
      </div>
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
      {loaded.state === 'loading' && <p className="muted">Loading your earnings…</p>}
      {loaded.state === 'failed' && (
        <p className="banner-offline" role="status">
          {loaded.text}
        </p>
      )}
      {loaded.state === 'done' && <EarningsBody ledger={loaded.ledger} {...props} />}
    </LedgerFrame>
  );
}
