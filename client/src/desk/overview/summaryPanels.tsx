// The overview's read-only panels: the service's lines, the count tiles, revenue, parts returns
// and cancellation fees to invoice.
import { formatDateTime } from '../../ui/format/time';
import { formatMoney, moneyOrDash } from '../../ui/format/money';
import { wordFor } from '../../ui/format/text';
import { Icon } from '../../ui/Icon';
import { INSPECTION_TYPE_LABELS } from '../../ui/jobs/labels';
import type {
  DeskOverviewData,
  PartsReturnEntry,
  Revenue,
  RevenueByType,
  SystemLine,
} from '../../core/api/records/desk';
import { CountTile, DeskStat } from './pieces';

const STATE_WORDS: Record<string, string> = { down: 'Down', degraded: 'Degraded' };

export function problemsHeading(count: number): string {
  return count === 1 ? '1 thing needs attention' : `${count} things need attention`;
}

export function Problems({ lines }: { lines: readonly SystemLine[] }) {
  const problems = lines.filter((line) => line.state === 'down' || line.state === 'degraded');
  if (problems.length === 0) {
    return (
      <p className="desk-ok with-icon">
        <Icon name="shield" />
        All systems working
      </p>
    );
  }
  return (
    <section className="desk-alert" aria-label="Problems">
      <p className="desk-alert-head">
        <Icon name="alert" />
        {problemsHeading(problems.length)}
      </p>
      {problems.map((line) => (
        <p key={line.key}>
          <span className={`state ${line.state}`}>{STATE_WORDS[line.state]}</span> <b>{line.label}</b>
          {' - '}
          {line.detail}
        </p>
      ))}
    </section>
  );
}

export function Tiles({ counts }: { counts: DeskOverviewData['counts'] }) {
  return (
    <div className="tiles">
      <CountTile label="Open jobs" value={counts.open} warn={false} />
      <CountTile label="Unassigned" value={counts.unassigned} warn={counts.unassigned > 0} />
      <CountTile label="To approve" value={counts.pendingMechanics} warn={counts.pendingMechanics > 0} />
      <CountTile label="Reports" value={counts.openReports} warn={counts.openReports > 0} />
    </div>
  );
}

export function jobTypeWords(type: RevenueByType['inspectionType']): string {
  if (!type) return 'Ordinary maintenance';
  return wordFor(INSPECTION_TYPE_LABELS, type);
}

/** The line on completed jobs without a recorded cost, or null when every job has one. */
export function uncostedText(jobs: number, jobsWithCost: number): string | null {
  const n = jobs - jobsWithCost;
  if (n <= 0) return null;
  return `${n} completed job${n === 1 ? ' has' : 's have'} no cost recorded, so ${
    n === 1 ? 'it is' : 'they are'
  } not counted in these figures.`;
}

export function RevenuePanel({ revenue }: { revenue: Revenue }) {
  const { summary } = revenue;
  const uncosted = uncostedText(summary.jobs, summary.jobsWithCost);
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Revenue from completed jobs</h2>
      {summary.jobs === 0 ? (
        <p className="desk-empty">No jobs have been closed out yet.</p>
      ) : (
        <>
          <div className="desk-stats">
            <DeskStat
              label="Total"
              value={formatMoney(summary.totalCents)}
              hint={`from ${summary.jobsWithCost} of ${summary.jobs} job${summary.jobs === 1 ? '' : 's'}`}
            />
            <DeskStat label="Average job" value={moneyOrDash(summary.averageCents)} />
            <DeskStat label="Labour" value={formatMoney(summary.labourCents)} />
            <DeskStat label="Parts" value={formatMoney(summary.partsCents)} />
          </div>
          {uncosted && <p className="meta">{uncosted}</p>}
          <p className="meta">
            Indicative platform fee: <b>{formatMoney(revenue.feeCents)}</b>. Derived from recorded totals, not
            from settled payments, not an accounting figure.
          </p>
          {revenue.byType.length > 0 && (
            <div className="desk-table-wrap">
              <table className="desk-table compact">
                <thead>
                  <tr>
                    <th>Job type</th>
                    <th className="num">Jobs</th>
                    <th className="num">Total</th>
                    <th className="num">Average</th>
                  </tr>
                </thead>
                <tbody>
                  {revenue.byType.map((row) => (
                    <tr key={row.inspectionType ?? 'ordinary'}>
                      <td data-label="Job type">{jobTypeWords(row.inspectionType)}</td>
                      <td className="num" data-label="Jobs">
                        {row.jobs}
                      </td>
                      <td className="num" data-label="Total">
                        {formatMoney(row.totalCents)}
                      </td>
                      <td className="num" data-label="Average">
                        {moneyOrDash(row.averageCents)}
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </>
      )}
    </section>
  );
}

interface OpenProps {
  onOpen: (id: string) => void;
}

function TailLink({ id, tail, onOpen }: OpenProps & { id: string; tail: string }) {
  return (
    <button type="button" className="link-tail" onClick={() => onOpen(id)}>
      {tail}
    </button>
  );
}

const returnFigure = (entry: PartsReturnEntry) =>
  entry.why === 'restocking'
    ? `Fee of ${formatMoney(entry.feeCents ?? 0)} to decide`
    : 'Return not confirmed';

export function PartsReturns({ entries, onOpen }: OpenProps & { entries: readonly PartsReturnEntry[] }) {
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Parts returns to check</h2>
      <p className="meta">
        A restocking fee above the cap waits for you to decide it. A return the mechanic has not confirmed in
        a week means they still hold the operator&apos;s parts money.
      </p>
      <ul className="desk-list">
        {entries.map((entry) => (
          <li key={entry.id} className="desk-list-row">
            <TailLink id={entry.id} tail={entry.tail} onOpen={onOpen} />
            <span className="meta grow">
              {entry.airport}
              {entry.mechanicName ? ` · ${entry.mechanicName}` : ''}
            </span>
            <span className="desk-figure">{returnFigure(entry)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function OwedFees({ owed, onOpen }: OpenProps & { owed: DeskOverviewData['owed'] }) {
  return (
    <section className="desk-panel">
      <div className="desk-panel-top">
        <h2 className="desk-panel-head">Cancellation fees to invoice</h2>
        <span className="desk-figure">{`${formatMoney(owed.totalCents)} across ${owed.rows.length}`}</span>
      </div>
      <p className="meta">
        Each of these operators was told we would invoice them. Nothing sends an invoice. This is the list of
        people still owed a bill.
      </p>
      <ul className="desk-list">
        {owed.rows.map((row) => (
          <li key={row.id} className="desk-list-row">
            <TailLink id={row.id} tail={row.tail} onOpen={onOpen} />
            <span className="meta grow">{`${row.airport} · ${row.contactName} · cancelled ${formatDateTime(row.cancelledAt)}`}</span>
            <span className="desk-figure">{formatMoney(row.feeCents)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
