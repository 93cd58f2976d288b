// The overview's job search: by tail number or airport, answered in the overview's `find`. However
// many jobs match, only the rows on screen and a margin are drawn (`useWindowedGrid`), each saying
// its place among the matches; a row whose job did not change is not drawn again.
import { memo, useRef } from 'react';
import { formatDateTime } from '../../ui/format/time';
import { StatusPill } from '../../ui/jobs/Pills';
import { useSteadyCallback } from '../../ui/useSteadyCallback';
import { useWindowedGrid } from '../../ui/useWindowedGrid';
import type { FoundJob } from '../../core/api/records/desk';
import { DeskSearchForm } from './DeskSearchForm';

/** A row's height before it is measured: one line of text beside the status. */
const ROW_HEIGHT_GUESS = 48;

interface Props {
  find: string | undefined;
  found: FoundJob[] | null;
  onFind: (text: string | undefined) => void;
  onOpen: (id: string) => void;
}

interface FoundRowProps {
  job: FoundJob;
  onOpen: (id: string) => void;
  position: number;
  size: number;
  gridRow?: number;
  measure?: (element: HTMLLIElement | null) => void;
}

const FoundRow = memo(function FoundRow({ job, onOpen, position, size, gridRow, measure }: FoundRowProps) {
  return (
    <li
      ref={measure}
      className="desk-list-row"
      aria-posinset={position}
      aria-setsize={size}
      data-index={gridRow}
    >
      <button type="button" className="link-tail" onClick={() => onOpen(job.id)}>
        {`${job.tail} · ${job.airport}`}
      </button>
      <span className="meta grow">{`${job.aircraft} · ${job.mechanicName ?? 'unassigned'} · ${formatDateTime(job.postedAt)}`}</span>
      <StatusPill status={job.status} />
      {job.paymentStatus !== 'UNPAID' && <span className="meta">{job.paymentStatus.toLowerCase()}</span>}
    </li>
  );
});

function FoundList({ found, onOpen }: { found: readonly FoundJob[]; onOpen: (id: string) => void }) {
  const list = useRef<HTMLUListElement>(null);
  const grid = useWindowedGrid(list, found.length, ROW_HEIGHT_GUESS);
  const open = useSteadyCallback(onOpen);
  return (
    <ul ref={list} className="desk-list" style={grid.style}>
      {grid.items.map(({ index, gridRow, measure }) => {
        const job = found[index]!;
        return (
          <FoundRow
            key={job.id}
            job={job}
            onOpen={open}
            position={index + 1}
            size={found.length}
            gridRow={gridRow}
            measure={measure}
          />
        );
      })}
    </ul>
  );
}

export function JobSearch({ find, found, onFind, onOpen }: Props) {
  return (
    <section className="desk-panel">
      <DeskSearchForm
        label="Find a job"
        placeholder="Tail number or airport"
        maxLength={40}
        button="Search"
        role="search"
        active={find !== undefined}
        onSearch={onFind}
      />
      {found !== null && found.length === 0 && (
        <p className="desk-empty">{`No job matches “${find ?? ''}”. Tail numbers are stored as they were typed. Try the airport instead.`}</p>
      )}
      {found !== null && found.length > 0 && <FoundList found={found} onOpen={onOpen} />}
    </section>
  );
}
