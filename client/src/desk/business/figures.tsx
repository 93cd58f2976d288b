// A group of business figures and one figure in it, with its change against the window before.
import type { ReactNode } from 'react';

export function FigureGroup({
  title,
  note,
  children,
}: {
  title: string;
  note: ReactNode;
  children: ReactNode;
}) {
  return (
    <section className="biz-group">
      <h2 className="desk-panel-head">{title}</h2>
      <p className="meta">{note}</p>
      <div className="biz-grid">{children}</div>
    </section>
  );
}

/** The change line: unchanged, or an arrow and the size, good when it goes the right way. */
export function FigureDelta({ delta, lowerIsBetter = false }: { delta: number; lowerIsBetter?: boolean }) {
  if (delta === 0) return <span className="biz-delta">unchanged</span>;
  const good = lowerIsBetter ? delta < 0 : delta > 0;
  return (
    <span className={good ? 'biz-delta good' : 'biz-delta bad'}>
      {`${delta > 0 ? '▲' : '▼'} ${Math.abs(delta)}% vs previous`}
    </span>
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
    <div className={style}>
      <span className="field-label">{label}</span>
      <span className="desk-stat-value">{value}</span>
      {sub != null && <span className="meta">{sub}</span>}
      {delta != null && <FigureDelta delta={delta} lowerIsBetter={lowerIsBetter} />}
    </div>
  );
}
