// A headed list of the user's own jobs, each card with its status.
import { JobCard } from '../ui/jobs/JobCard';
import type { JobListItem } from '../core/api/records/job';

export interface OwnJobListProps {
  title: string;
  jobs: readonly JobListItem[];
  onOpen: (id: string) => void;
  /** The home screen's main column (a section) or side column (an aside); plain otherwise. */
  column?: 'main' | 'side';
}

export function OwnJobList({ title, jobs, onOpen, column }: OwnJobListProps) {
  const body = (
    <>
      <h2 className="list-head">
        {title} <span className="count">{jobs.length}</span>
      </h2>
      <ul className="jobs">
        {jobs.map((job) => (
          <JobCard key={job.id} job={job} onOpen={onOpen} showStatus />
        ))}
      </ul>
    </>
  );
  if (column === 'main') return <section className="home-main">{body}</section>;
  if (column === 'side') return <aside className="home-side">{body}</aside>;
  return body;
}
