// The overview's job search: by tail number or airport, answered in the overview's `find`.
import { formatDateTime } from '../../ui/format/time';
import { StatusPill } from '../../ui/jobs/Pills';
import type { FoundJob } from '../../core/api/records/desk';
import { DeskSearchForm } from './DeskSearchForm';

interface Props {
  find: string | undefined;
  found: FoundJob[] | null;
  onFind: (text: string | undefined) => void;
  onOpen: (id: string) => void;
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
      {found !== null && found.length > 0 && (
        <ul className="desk-list">
          {found.map((job) => (
            <li key={job.id} className="desk-list-row">
              <button type="button" className="link-tail" onClick={() => onOpen(job.id)}>
                {`${job.tail} · ${job.airport}`}
              </button>
              <span className="meta grow">{`${job.aircraft} · ${job.mechanicName ?? 'unassigned'} · ${formatDateTime(job.postedAt)}`}</span>
              <StatusPill status={job.status} />
              {job.paymentStatus !== 'UNPAID' && (
                <span className="meta">{job.paymentStatus.toLowerCase()}</span>
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
