// The parts of a ledger page laid out the same way on both: the breakdown panel, the table of
// lines with its footer, and the page's body by the state of its load.
import type { ReactNode } from 'react';
import { formatMoney } from '../../ui/format/money';
import { countOf } from './ledgerText';
import type { LedgerState } from './useLedger';

export interface LedgerColumn<L> {
  label: string;
  /** Right-aligned figures. */
  num?: boolean;
  cell: (line: L) => ReactNode;
}

export function LedgerTable<L extends { jobId: string }>(props: {
  columns: readonly LedgerColumn<L>[];
  lines: readonly L[];
  /** The footer's figures, under the last columns; "Total" spans the columns before them. */
  totals: readonly ReactNode[];
  onOpenJob: (jobId: string) => void;
}) {
  const { columns, totals } = props;
  const totalColumns = columns.slice(columns.length - totals.length);
  return (
    <div className="desk-table-wrap">
      <table className="desk-table ledger-table">
        <thead>
          <tr>
            {columns.map((c) => (
              <th key={c.label} scope="col" className={c.num ? 'num' : undefined}>
                {c.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {props.lines.map((line) => (
            <tr key={line.jobId} className="clickable" onClick={() => props.onOpenJob(line.jobId)}>
              {columns.map((c) => (
                <td key={c.label} className={c.num ? 'num' : undefined} data-label={c.label}>
                  {c.cell(line)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr>
            <td colSpan={columns.length - totals.length}>Total</td>
            {totals.map((total, i) => (
              <td key={totalColumns[i]!.label} className="num" data-label={totalColumns[i]!.label}>
                {total}
              </td>
            ))}
          </tr>
        </tfoot>
      </table>
    </div>
  );
}

/** The tail of a line as the button that opens its job (the row's click opens it). */
export const JobButton = ({ tail }: { tail: string }) => (
  <button type="button" className="link ledger-job">
    {tail}
  </button>
);

export function LedgerBreakdown(props: {
  id: string;
  title: string;
  rows: readonly { key: string; label: string; jobs: number; cents: number }[];
}) {
  if (props.rows.length <= 1) return null;
  return (
    <section className="panel ledger-breakdown" aria-labelledby={props.id}>
      <h2 id={props.id}>{props.title}</h2>
      <ul className="desk-list">
        {props.rows.map((row) => (
          <li key={row.key} className="desk-list-row">
            <span className="ledger-grow">{row.label}</span>
            <span className="meta">{countOf(row.jobs, 'job')}</span>
            <span className="num">{formatMoney(row.cents)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** The page's body: its loading line, the error banner alone, or the ledger. */
export function LedgerBody<T>(props: {
  loaded: LedgerState<T>;
  loadingText: string;
  children: (ledger: T) => ReactNode;
}) {
  const { loaded } = props;
  if (loaded.state === 'loading') return <p className="muted">{props.loadingText}</p>;
  if (loaded.state === 'failed')
    return (
      <p className="banner-offline" role="status">
        {loaded.text}
      </p>
    );
  return <>{props.children(loaded.ledger)}</>;
}
