// One recurring airworthiness directive recorded on a job: when it is next due, what it is, and
// the job it was complied with on.
import type { UpcomingDirective } from '../../core/api/records/board';
import { formatLocalDate as fleetDate } from '../../ui/format/time';

/** "Next due: 3 Mar 2027 or 1,200 hr in service", "Was due: …", or "Next due not stated". */
export function dueText(ad: UpcomingDirective): string {
  const parts: string[] = [];
  if (ad.nextDueAt) parts.push(fleetDate(ad.nextDueAt));
  if (ad.nextDueAtHours != null) parts.push(`${ad.nextDueAtHours} hr in service`);
  if (parts.length === 0) return 'Next due not stated';
  return `${ad.overdueByDate ? 'Was due' : 'Next due'}: ${parts.join(' or ')}`;
}

export interface DirectiveRowProps {
  ad: UpcomingDirective;
  onOpenJob: (jobId: string) => void;
}

export function DirectiveRow({ ad, onOpenJob }: DirectiveRowProps) {
  // Due by hours only: no due date, whether the service sends it as null or leaves it out.
  const hoursOnly = ad.nextDueAt == null && ad.nextDueAtHours != null;
  return (
    <li className={ad.overdueByDate ? 'msg overdue' : 'msg'}>
      <p className="directive-head">
        <span className="tail">{`AD ${ad.adNumber}`}</span>
        <span className={ad.overdueByDate ? 'error' : 'who'}>{` · ${dueText(ad)}`}</span>
      </p>
      <p className="issue">{ad.description}</p>
      {ad.method && <p className="meta">{`Method: ${ad.method}`}</p>}
      <p className="meta">
        {`Complied with ${ad.compliedAt ? fleetDate(ad.compliedAt) : 'on an earlier job'} · `}
        <button type="button" className="link" onClick={() => onOpenJob(ad.requestId)}>
          see the job
        </button>
      </p>
      {hoursOnly && (
        <p className="meta">Hours-based: compare against your aircraft&apos;s current time in service.</p>
      )}
    </li>
  );
}
