import { statusOrEventLabel, urgencyLabel } from './labels';
import type { JobStatus, Urgency } from '../../core/api/records/job';

export function UrgencyPill({ urgency }: { urgency: Urgency }) {
  return <span className={`urgency ${urgency.toLowerCase()}`}>{urgencyLabel(urgency)}</span>;
}

export function StatusPill({ status }: { status: JobStatus }) {
  return <span className={`status status-${status.toLowerCase()}`}>{statusOrEventLabel(status)}</span>;
}

/** The urgency word in running text, followed by " · ". */
export function UrgencyText({ urgency }: { urgency: Urgency }) {
  return <span className={`urgency-text ${urgency.toLowerCase()}`}>{urgencyLabel(urgency)} · </span>;
}
