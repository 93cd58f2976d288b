// A group of business figures and one figure in it, with its change against the window before.
// A group is a section under its heading; each figure in it is a description list, its label the
// term and its value, note and change the descriptions. A change says in words whether it went the
// right way, not by its colour alone.
import { useId, type ReactNode } from 'react';

export function FigureGroup({
  title,
  note,
  children,
}: {
  title: string;
  note: ReactNode;
  children: ReactNode;
}) {
  const headingId = useId();
  return (
    <section className="biz-group" aria-labelledby={headingId}>
      <h2 className="desk-panel-head" id={headingId}>
        {title}
      </h2>
      <p className="meta">{note}</p>
      <div className="biz-grid">{children}</div>
    </section>
  );
}

/**
 * The change line: unchanged, or an arrow and the size, then "better" when it went the right way
 * and "worse" when not (the colour says the same again).
 */
export function FigureDelta({ delta, lowerIsBetter = false }: { delta: number; lowerIsBetter?: boolean }) {
  if (delta === 0) return <dd className="biz-delta">unchanged</dd>;
  const good = lowerIsBetter ? delta < 0 : delta > 0;
  return (
    <dd className={good ? 'biz-delta good' : 'biz-delta bad'}>
      {`${delta > 0 ? '▲' : '▼'} ${Math.abs(delta)}% vs previous, ${good ? 'better' : 'worse'}`}
    </dd>
  );
}

export interface FigureStatProps {
  label: string;
  value: ReactNode;
  sub?: ReactNode;
  delta?: number | null;
  lowerIsBetter?: boolean;
  highlight?: boolean;
  alert?: boolean;
}

export function FigureStat({ label, value, sub, delta, lowerIsBetter, highlight, alert }: FigureStatProps) {
  const style = alert ? 'biz-stat alert' : highlight ? 'biz-stat highlight' : 'biz-stat';
  return (
    <dl className={style}>
      <dt className="field-label">{label}</dt>
      <dd className="desk-stat-value">{value}</dd>
      {sub != null && <dd className="meta">{sub}</dd>}
      {delta != null && <FigureDelta delta={delta} lowerIsBetter={lowerIsBetter} />}
    </dl>
  );
}
