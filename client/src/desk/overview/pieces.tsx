// The overview's small pieces: a count tile, a figure, a chip and the pager of a list.
import type { ReactNode } from 'react';
import type { ChipTone } from '../sections';

export function CountTile({ label, value, warn }: { label: string; value: number; warn: boolean }) {
  return (
    <div className={warn ? 'tile warn' : 'tile'}>
      <span className="tile-value">{value}</span>
      <span className="tile-label">{label}</span>
    </div>
  );
}

export function DeskStat({ label, value, hint }: { label: string; value: ReactNode; hint?: ReactNode }) {
  return (
    <div className="desk-stat">
      <span className="field-label">{label}</span>
      <span className="desk-stat-value">{value}</span>
      {hint != null && <span className="meta">{hint}</span>}
    </div>
  );
}

export function Chip({ tone, title, children }: { tone: ChipTone; title?: string; children: ReactNode }) {
  return (
    <span className={`chip ${tone}`} title={title}>
      {children}
    </span>
  );
}

export interface PagerProps {
  /** What the pages hold ("open requests"), which the buttons name. */
  of: string;
  next: string | null;
  paged: boolean;
  onNext: (cursor: string) => void;
  onStart: () => void;
}

export function Pager({ of, next, paged, onNext, onStart }: PagerProps) {
  if (next === null && !paged) return null;
  return (
    <div className="desk-pager">
      {paged && (
        <button type="button" className="secondary" aria-label={`Back to start of ${of}`} onClick={onStart}>
          Back to start
        </button>
      )}
      {next !== null && (
        <button
          type="button"
          className="secondary"
          aria-label={`Show more ${of}`}
          onClick={() => onNext(next)}
        >
          Show more
        </button>
      )}
    </div>
  );
}
