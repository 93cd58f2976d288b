// The job's life cycle: its statuses, and who may move a job from which status to which. Every
// route that changes a job's status goes through moveJob, so a move that does not fit the job's
// present status is answered 409 conflict wherever it is asked for.
import type { JobStatus } from '../../src/core/api/records/job';
import { HttpError } from '../wire/envelope';
import type { Account } from './seed';

export const JOB_STATUSES: readonly JobStatus[] = [
  'SUBMITTED',
  'MATCHED',
  'EN_ROUTE',
  'IN_PROGRESS',
  'COMPLETE',
  'CANCELLED',
];

/** How an account stands to a job: its operator, its assigned mechanic, or the dispatch desk. */
export type JobParty = 'OPERATOR' | 'MECHANIC' | 'ADMIN';

/**
 * Who asks for a move: a party of the job, or a mechanic who is not yet one (taking an open job).
 */
export type Mover = JobParty | 'CANDIDATE';

/** The parts of a job the life cycle reads. */
export interface JobParties {
  status: JobStatus;
  postedBy: string;
  mechanicId: string | null;
}

const DESK_ROLES: readonly Account['role'][] = ['ADMIN', 'OWNER'];

/** From each status, the statuses it may move to and who may move it there. */
const MOVES: Readonly<Record<JobStatus, Partial<Record<JobStatus, readonly Mover[]>>>> = {
  SUBMITTED: {
    MATCHED: ['CANDIDATE', 'OPERATOR', 'ADMIN'],
    CANCELLED: ['OPERATOR', 'ADMIN'],
  },
  MATCHED: {
    EN_ROUTE: ['MECHANIC', 'ADMIN'],
    IN_PROGRESS: ['MECHANIC', 'ADMIN'],
    COMPLETE: ['ADMIN'],
    CANCELLED: ['OPERATOR', 'ADMIN'],
  },
  EN_ROUTE: {
    IN_PROGRESS: ['MECHANIC', 'ADMIN'],
    COMPLETE: ['ADMIN'],
    CANCELLED: ['OPERATOR', 'ADMIN'],
  },
  IN_PROGRESS: {
    EN_ROUTE: ['ADMIN'],
    COMPLETE: ['MECHANIC', 'ADMIN'],
    CANCELLED: ['OPERATOR', 'ADMIN'],
  },
  COMPLETE: {},
  CANCELLED: {},
};

const STATUS_WORDS: Record<JobStatus, string> = {
  SUBMITTED: 'open',
  MATCHED: 'matched',
  EN_ROUTE: 'en route',
  IN_PROGRESS: 'in progress',
  COMPLETE: 'complete',
  CANCELLED: 'cancelled',
};

export function isJobStatus(value: unknown): value is JobStatus {
  return typeof value === 'string' && (JOB_STATUSES as readonly string[]).includes(value);
}

/** How the account stands to the job; null when it is none of its parties. */
export function partyOf(job: JobParties, account: Account): JobParty | null {
  if (job.postedBy === account.id) return 'OPERATOR';
  if (job.mechanicId === account.id) return 'MECHANIC';
  if (DESK_ROLES.includes(account.role)) return 'ADMIN';
  return null;
}

/** Who the account is for a move of this job. */
export function moverOf(job: JobParties, account: Account): Mover | null {
  const party = partyOf(job, account);
  if (party === null && account.role === 'MECHANIC' && job.mechanicId === null) return 'CANDIDATE';
  return party;
}

/**
 * Moves the job to `to` for the account, or refuses: 409 conflict when the job's status does not
 * allow the move (`conflict` words it), 403 forbidden when the move is not this account's to make.
 */
export function moveJob<J extends JobParties>(
  job: J,
  to: JobStatus,
  account: Account,
  conflict = `This job is ${STATUS_WORDS[job.status]} and cannot become ${STATUS_WORDS[to]}.`,
): J {
  const movers = MOVES[job.status][to];
  if (movers === undefined) throw new HttpError(409, 'conflict', conflict);
  const mover = moverOf(job, account);
  if (mover === null || !movers.includes(mover)) {
    throw new HttpError(403, 'forbidden', 'This change to the job is not yours to make.');
  }
  if (mover === 'CANDIDATE') job.mechanicId = account.id;
  job.status = to;
  return job;
}
