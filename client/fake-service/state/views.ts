// The records the service answers with, made from its state for the account that asks: the
// account (GET /me), a job as a list item and as the whole job, and chat messages.
import { HttpError } from '../wire/envelope';
import { mechanicDesk } from './deskViews';
import { dealView } from './jobDeals';
import { partyOf } from './jobLifecycle';
import { moneyView, paymentOf } from './jobMoney';
import { certsLine } from './jobPostForm';
import { sideOf, timelineOf } from './jobSideRecords';
import { reachesMechanics } from './openToMechanics';
import { cardHoldView } from './providerSteps';
import type { Account, ChatMessage, JobRecord } from './seed';
import type { Store } from './model';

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

/**
 * A row of the user's own jobs: the card's fields, and once the job is finished when it finished
 * and how its payment stands, for the row's finished line.
 */
export function myJobRow(store: Store, job: JobRecord) {
  const finished = job.status === 'COMPLETE' || job.status === 'CANCELLED';
  return {
    ...listItem(job),
    finishedAt: finished
      ? (timelineOf(store, job).findLast((e) => e.status === job.status)?.at ?? null)
      : null,
    paymentStatus: paymentOf(store, job).status,
  };
}

export function chatMessage(message: ChatMessage, account: Account) {
  const { senderId, ...rest } = message;
  return { ...rest, mine: senderId === account.id };
}

export function jobRecord(store: Store, job: JobRecord, account: Account) {
  const mechanic = job.mechanicId ? store.accountById(job.mechanicId) : undefined;
  const operator = store.accountById(job.postedBy);
  const party = partyOf(job, account);
  const side = sideOf(store, job);
  const finished = job.status === 'COMPLETE' || job.status === 'CANCELLED';
  const readUpTo =
    party === 'OPERATOR' ? side.seen.operator : party === 'MECHANIC' ? side.seen.mechanic : null;
  const unread = job.messages.filter(
    (m) => m.senderId !== account.id && (readUpTo === null || m.at > readUpTo),
  );
  return {
    ...listItem(job),
    viewerRole: party,
    postedByYou: job.postedBy === account.id,
    isAssigned: job.mechanicId !== null,
    certs: certsLine(job.certifications),
    requiresIA: job.requiresIA,
    locationAddress: job.locationAddress,
    aircraftLocation: { latitude: job.lat, longitude: job.lng },
    mechanic: mechanic
      ? {
          id: mechanic.id,
          fullName: mechanic.fullName,
          homeBase: mechanic.mechanic?.homeBaseAirport ?? null,
          // The operator gets the number when the mechanic shows it; dispatch always does.
          phone:
            party === 'ADMIN' || party === 'MECHANIC' || mechanic.mechanic?.shows.phone
              ? mechanicDesk(store, mechanic).phone || null
              : null,
        }
      : null,
    contact:
      party !== null && party !== 'OPERATOR' && operator
        ? { name: job.contact.name || operator.fullName, phone: job.contact.phone }
        : null,
    contactWindow: job.mechanicId
      ? {
          stage: finished || side.blocked ? 'closed' : 'open',
          messagesOpen: !finished && !side.blocked,
          note: null,
        }
      : null,
    etaAt: side.etaAt,
    mechanicPosition: job.status === 'EN_ROUTE' ? side.position : null,
    messages: job.messages.map((m) => chatMessage(m, account)),
    chatUnread: party === 'OPERATOR' || party === 'MECHANIC' ? unread.length : 0,
    canAddPhotos: (party === 'OPERATOR' || party === 'MECHANIC') && !finished,
    canReadRecords: party !== null,
    timeline: side.timeline,
    ...dealView(store, job, account),
    siteLines: [],
    references: [],
    ...moneyView(store, job, party),
    cardHold: cardHoldView(store, job, party),
  };
}

/**
 * The job, when the account may see it: open jobs are on every mechanic's board (once no card hold
 * holds them back); anything else
 * only its parties and the desk see. 404 for no such job, 403 for somebody else's.
 */
export function visibleJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = store.state.jobs.find((j) => j.id === id);
  if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
  const open = account.role === 'MECHANIC' && reachesMechanics(store, job);
  if (!open && partyOf(job, account) === null)
    throw new HttpError(403, 'forbidden', 'This job is not yours to see.');
  return job;
}
