// Texts and values of the job page that its panels share: the error text of a failed request,
// role words, and what the job's own members allow.
import { isFinishedStatus } from '../../core/api/jobStatus';
import type { Job, JobStatus } from '../../core/api/records/job';

/** The offline text of most actions on a job. */
export const OFFLINE_NOTHING_CHANGED = 'No connection. This needs one, and nothing was changed.';

/** The accept list of every photo file input. */
export const PHOTO_TYPES = 'image/jpeg,image/png,image/webp';

export const JOB_ROLE_WORDS: Readonly<Record<string, string>> = {
  OPERATOR: 'Operator',
  MECHANIC: 'Mechanic',
  ADMIN: 'Dispatch',
};

/** The word for a role on a job; an unknown role is shown as it comes. */
export function jobRoleWord(role: string): string {
  return JOB_ROLE_WORDS[role] ?? role;
}

export const isLive = (status: JobStatus): boolean => !isFinishedStatus(status);

/** Messages may be written about the job. */
export function messagesOpen(job: Job): boolean {
  return job.contactWindow ? job.contactWindow.messagesOpen : !isFinishedStatus(job.status);
}

/** The parties may call each other. */
export function mayCall(job: Job): boolean {
  if (job.contactWindow) return job.contactWindow.stage === 'open' || job.contactWindow.stage === 'limited';
  return !isFinishedStatus(job.status);
}

/** The service's arrival worked out from the mechanic's live position, while on the way. */
export function liveArrival(job: Job): string | null {
  return job.status === 'EN_ROUTE' ? (job.mechanicPosition?.etaAt ?? null) : null;
}

/** The one arrival time the page shows, in the tracker and the arrival card: the live one, else `etaAt`. */
export const shownArrival = (job: Job): string | null => liveArrival(job) ?? job.etaAt ?? null;

/** "s" unless the count is 1. */
export const plural = (count: number, word: string): string => `${count} ${word}${count === 1 ? '' : 's'}`;
