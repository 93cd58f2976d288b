import type { ReactNode, Ref } from 'react';
import { timeAgo } from '../format/time';
import { Icon } from '../Icon';
import { distanceSuffix, finishedLine } from './cardText';
import { StatusPill, UrgencyPill, UrgencyText } from './Pills';
import type { JobListItem } from '../../core/api/records/job';

export interface JobCardProps {
  job: JobListItem;
  onOpen: (id: string) => void;
  showStatus?: boolean;
  action?: ReactNode;
  /** A line under the job's issue: text is announced as it changes; a countdown brings its own live region (`SteppedStatus`). */
  note?: ReactNode;
  /** Miles from the user's own position, preferred over the service's distance. */
  fromYou?: number | null;
  /** Where the card stands in a list that draws only some of its items (`useWindowedGrid`). */
  place?: ListPlace;
  ref?: Ref<HTMLLIElement>;
}

/** A card's height before it is measured: most cards, with a line or two of issue. */
export const JOB_CARD_HEIGHT_GUESS = 190;

/** An item's position (from 1) among `size`; `row` is the grid row it starts, when it is measured. */
export interface ListPlace {
  position: number;
  size: number;
  row?: number;
}

function placeLine(job: JobListItem, fromYou: number | null | undefined): string {
  let line = `${job.airport} · ${job.aircraft}`;
  if (job.workTypeTag) line += ` · ${job.workTypeTag}`;
  if (job.part135) line += ` · ${job.coveredTag || 'Part 135'}`;
  if (job.emergencyMaintenance) line += ' · Emergency maintenance';
  line += distanceSuffix(job.miles, fromYou);
  if (job.beyondRadiusMiles != null) line += ' · beyond your radius';
  return line;
}

/** One job in a list; a press anywhere on the card opens it. */
export function JobCard({
  job,
  onOpen,
  showStatus = false,
  action,
  note = null,
  fromYou = null,
  place,
  ref,
}: JobCardProps) {
  const finished = showStatus ? finishedLine(job) : null;
  return (
    <li
      ref={ref}
      className={`job job-card urgency-${job.urgency.toLowerCase()}`}
      aria-posinset={place?.position}
      aria-setsize={place?.size}
      data-index={place?.row}
    >
      <div className="job-head">
        <button type="button" className="tail link-tail stretched" onClick={() => onOpen(job.id)}>
          {job.tail}
        </button>
        {showStatus ? <StatusPill status={job.status} /> : <UrgencyPill urgency={job.urgency} />}
        {job.matchMode === 'CHOOSE' && job.status === 'SUBMITTED' && (
          <span className="choosing">Operator choosing</span>
        )}
        <Icon name="chevronRight" size={18} className="job-chevron" />
      </div>
      <p className="meta with-icon">
        <Icon name="pin" size={15} />
        <span>{placeLine(job, fromYou)}</span>
      </p>
      {job.airportName && <p className="meta airport-name">{job.airportName}</p>}
      {job.wantedLine && <p className="meta wanted-line">{job.wantedLine}</p>}
      <p className="issue clamp">{job.issue}</p>
      {typeof note === 'string' ? (
        <p className="job-note" role="status">
          {note}
        </p>
      ) : (
        note != null && note !== false && <p className="job-note">{note}</p>
      )}
      <div className="job-foot">
        <span className="meta with-icon">
          <Icon name="clock" size={15} />
          {finished ?? (
            <span>
              {showStatus && <UrgencyText urgency={job.urgency} />}
              Posted {timeAgo(job.postedAt)}
            </span>
          )}
        </span>
        {action != null && action !== false && <div className="job-action">{action}</div>}
      </div>
    </li>
  );
}
