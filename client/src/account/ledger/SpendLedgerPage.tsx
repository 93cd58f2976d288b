// "Maintenance spend": every closed-out job the operator posted, with its cost and what was paid
// by card through the service.
import type { SpendLedger, SpendLine } from '../../core/api/moneyRecords';
import { formatMoney } from '../../ui/format/money';
import { formatDate } from '../../ui/format/time';
import type { LedgerPageProps } from './EarningsLedgerPage';
import { LedgerFrame } from './LedgerFrame';
import { CsvButton, LedgerLimitNote, LedgerStat } from './LedgerParts';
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
      {ledger.byAircraft.length > 1 && (
        <section className="panel ledger-breakdown" aria-labelledby="by-aircraft">
          <h2 id="by-aircraft">By aircraft</h2>
          <ul className="desk-list">
            {ledger.byAircraft.map((entry) => (
              <li key={entry.tail} className="desk-list-row">
                <span className="ledger-grow">{entry.tail}</span>
                <span className="meta">{countOf(entry.jobs, 'job')}</span>
                <span className="num">{formatMoney(entry.totalCents)}</span>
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
              <th scope="col">Aircraft</th>
              <th scope="col">Work</th>
              <th scope="col" className="num">
                Job total
              </th>
              <th scope="col" className="num">
                Paid here
              </th>
            </tr>
          </thead>
          <tbody>
            {ledger.lines.map((line) => (
              <tr key={line.jobId} className="clickable" onClick={() => onOpenJob(line.jobId)}>
                <td data-label="Date">{formatDate(line.date)}</td>
                <td data-label="Aircraft">
                  {/* The row opens the job; the button gives the keyboard a way to it. */}
                  <button type="button" className="link ledger-job">
                    {line.tail}
                  </button>
                  <span className="ledger-sub">{line.airport}</span>
                </td>
                <td data-label="Work">
                  {jobTypeWord(line.inspectionType)}
                  <span className="ledger-sub">{line.counterparty}</span>
                </td>
                <td className="num" data-label="Job total">
                  {costText(line)}
                </td>
                <td className="num" data-label="Paid here">
                  {paidText(line)}
                </td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <td colSpan={3}>Total</td>
              <td className="num" data-label="Job total">
                {formatMoney(t.recordedCents)}
              </td>
              <td className="num" data-label="Paid here">
                {formatMoney(t.settledCents)}
              </td>
            </tr>
          </tfoot>
        </table>
      </div>
      {ledger.truncated && <LedgerLimitNote />}
    </>
  );
}

export function SpendLedgerPage(props: LedgerPageProps) {
  const loaded = useLedger(() => props.api.spendLedger(), 'Your spend');
  return (
    <LedgerFrame title="Maintenance spend" lede="Every closed-out job, for your books." onBack={props.onBack}>
      {loaded.state === 'loading' && <p className="muted">Loading your spend…</p>}
      {loaded.state === 'failed' && (
        <p className="banner-offline" role="status">
          {loaded.text}
        </p>
      )}
      {loaded.state === 'done' && <SpendBody ledger={loaded.ledger} {...props} />}
    </LedgerFrame>
  );
}
