// A headed list of the user's own jobs, each card with its status. However many jobs there are,
// only the cards on screen and a margin are drawn (`useWindowedGrid`), each saying its place in the
// whole list; a card whose job did not change is not drawn again.
import { memo, useRef } from 'react';
import { JOB_CARD_HEIGHT_GUESS, JobCard } from '../ui/jobs/JobCard';
import { useSteadyCallback } from '../ui/useSteadyCallback';
import { useWindowedGrid } from '../ui/useWindowedGrid';
import type { JobListItem } from '../core/api/records/job';

export interface OwnJobListProps {
  title: string;
  jobs: readonly JobListItem[];
  onOpen: (id: string) => void;
  /** The home screen's main column (a section) or side column (an aside); plain otherwise. */
  column?: 'main' | 'side';
}

interface OwnJobRowProps {
  job: JobListItem;
  onOpen: (id: string) => void;
  position: number;
  size: number;
  gridRow?: number;
  measure?: (element: HTMLLIElement | null) => void;
}

const OwnJobRow = memo(function OwnJobRow({ job, onOpen, position, size, gridRow, measure }: OwnJobRowProps) {
  return (
    <JobCard ref={measure} job={job} onOpen={onOpen} showStatus place={{ position, size, row: gridRow }} />
  );
});

export function OwnJobList({ title, jobs, onOpen, column }: OwnJobListProps) {
  const list = useRef<HTMLUListElement>(null);
  const grid = useWindowedGrid(list, jobs.length, JOB_CARD_HEIGHT_GUESS);
  const open = useSteadyCallback(onOpen);
  const body = (
    <>
      <h2 className="list-head">
        {title} <span className="count">{jobs.length}</span>
      </h2>
      <ul ref={list} className="jobs" style={grid.style}>
        {grid.items.map(({ index, gridRow, measure }) => {
          const job = jobs[index]!;
          return (
            <OwnJobRow
              key={job.id}
              job={job}
              onOpen={open}
              position={index + 1}
              size={jobs.length}
              gridRow={gridRow}
              measure={measure}
            />
          );
        })}
      </ul>
    </>
  );
  if (column === 'main') return <section className="home-main">{body}</section>;
  if (column === 'side') return <aside className="home-side">{body}</aside>;
  return body;
}
