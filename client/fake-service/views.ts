// The records the service answers with, made from its state for the account that asks: the
// account (GET /me), a job as a list item and as the whole job, and chat messages.
import { HttpError } from './envelope';
import { partyOf } from './jobLifecycle';
import type { Account, ChatMessage, JobRecord } from './seed';
import type { Store } from './store';

export function meOf(account: Account) {
  return {
    user: {
      id: account.id,
      role: account.role,
      email: account.email,
      fullName: account.fullName,
      emailConfirmed: true,
      tutorialSeen: account.tutorialSeen,
      nameIncomplete: !account.fullName.includes(' '),
    },
    mechanic: account.mechanic,
    client: { standing: 'current', message: '' },
    textsAvailable: false,
  };
}

/** A session answer: the bearer token and the account it signs in. */
export function sessionAnswer(store: Store, account: Account, deviceLabel: string) {
  return { token: store.openSession(account, deviceLabel), user: meOf(account).user };
}

export function listItem(job: JobRecord) {
  return {
    id: job.id,
    tail: job.tail,
    status: job.status,
    urgency: job.urgency,
    matchMode: job.matchMode,
    airport: job.airport,
    airportName: job.airportName,
    aircraft: job.aircraft,
    issue: job.issue,
    postedAt: job.postedAt,
    paymentStatus: 'NONE',
    budgetCents: job.budgetCents,
    part135: false,
    emergencyMaintenance: false,
    miles: job.miles,
    lat: job.lat,
    lng: job.lng,
  };
}

export function chatMessage(message: ChatMessage, account: Account) {
  const { senderId, ...rest } = message;
  return { ...rest, mine: senderId === account.id };
}

export function jobRecord(store: Store, job: JobRecord, account: Account) {
  const mechanic = job.mechanicId ? store.accountById(job.mechanicId) : undefined;
  return {
    ...listItem(job),
    viewerRole: partyOf(job, account),
    postedByYou: job.postedBy === account.id,
    mechanic: mechanic
      ? { id: mechanic.id, fullName: mechanic.fullName, homeBase: 'KAPA', phone: null }
      : null,
    messages: job.messages.map((m) => chatMessage(m, account)),
    chatUnread: 0,
    timeline: [{ at: job.postedAt, text: 'Posted' }],
    responses: [],
    priceChanges: [],
    siteLines: [],
    references: [],
  };
}

/**
 * The job, when the account may see it: open jobs are on every mechanic's board; anything else
 * only its parties and the desk see. 404 for no such job, 403 for somebody else's.
 */
export function visibleJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = store.state.jobs.find((j) => j.id === id);
  if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
  const open = account.role === 'MECHANIC' && job.status === 'SUBMITTED';
  if (!open && partyOf(job, account) === null)
    throw new HttpError(403, 'forbidden', 'This job is not yours to see.');
  return job;
}
