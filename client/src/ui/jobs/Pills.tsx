import { statusOrEventLabel, urgencyLabel } from './labels';
import type { JobStatus, Urgency } from '../../core/api/records/job';
import type { ActivityEvent } from '../../core/api/records/board';

export function UrgencyPill({ urgency }: { urgency: Urgency }) {
  return <span className={`urgency ${urgency.toLowerCase()}`}>{urgencyLabel(urgency)}</span>;
}

/** A job's status; in the activity list, an event's kind that is no status reads as its own word. */
export function StatusPill({ status }: { status: JobStatus | ActivityEvent['status'] }) {
  return <span className={`status status-${status.toLowerCase()}`}>{statusOrEventLabel(status)}</span>;
}

/** The urgency word in running text, followed by " · ". */
export function UrgencyText({ urgency }: { urgency: Urgency }) {
  return <span className={`urgency-text ${urgency.toLowerCase()}`}>{urgencyLabel(urgency)} · </span>;
}
