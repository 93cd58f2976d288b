// The records the desk reads, made from the service's state: a mechanic's roster entry, the
// overview's lists and one job as the desk sees it.
import type { DeskJobLine, FoundJob, QueueRow } from '../../src/core/api/records/desk';
import { newJobDeskRecord, type JobDeskRecord, type MechanicDeskRecord } from './deskState';
import { closedJobsByMechanic } from './closedJobs';
import { notifiedCount } from './jobAlerts';
import { certsLine } from './jobPostForm';
import { sideOf } from './jobSideRecords';
import type { ClosedJob } from './pastJobs';
import type { Account, JobRecord } from './seed';
import { standingOf } from './standing';
import type { Store } from './model';

const ID_LABELS: Record<string, string> = {
  VERIFIED: 'ID verified',
  PENDING: 'ID pending',
  FAILED: 'ID failed',
};
const FAA_LABELS: Record<string, string> = {
  MATCH_AP: 'A&P on file',
  MATCH_NO_AP: 'No A&P rating',
  MATCH_STALE: 'Dropped from FAA file',
  NO_MATCH: 'Not in FAA file',
};
const FAA_DETAILS: Record<string, string> = {
  MATCH_AP: 'The FAA lists this name with mechanic ratings.',
  MATCH_NO_AP: 'The FAA lists this name, without airframe and powerplant ratings.',
  MATCH_STALE: "The FAA's monthly file stopped including this airman.",
  NO_MATCH: 'No airman of this name in the FAA file.',
};
const CERT_LABELS: Record<string, string> = {
  MATCH: 'Number matches',
  MISMATCH: 'Number mismatch',
  NOT_FOUND: 'Number not found',
  UNAVAILABLE: 'FAA did not answer',
  MATCH_BY_HAND: 'Matched by hand',
  MISMATCH_BY_HAND: 'No match, by hand',
};

/** A mechanic's rating as the roster shows it: null until the first review. */
function deskRating(
  store: Store,
  mechanicId: string,
  closed: readonly ClosedJob[],
): { avg: number; count: number } | null {
  const { avgRating, reviews } = standingOf(store, mechanicId, closed);
  return avgRating === null ? null : { avg: avgRating, count: reviews.length };
}

/** Names in the order `localeCompare` puts them, with one collator for a whole list. */
export const byName: (a: string, b: string) => number = new Intl.Collator().compare;

export const isDeskRole = (account: Account) => account.role === 'ADMIN' || account.role === 'OWNER';

export const mechanicsOf = (store: Store) =>
  store.state.accounts.filter((a) => a.role === 'MECHANIC' && a.mechanic);

/** A mechanic's desk record; one is made from the application for a mechanic the seed did not know. */
export function mechanicDesk(store: Store, account: Account): MechanicDeskRecord {
  let record = store.desk.mechanics.get(account.id);
  if (!record) {
    record = {
      phone: account.application?.phone ?? '',
      certificateNumber: account.application?.certificateNumber ?? '',
      isIA: account.application?.isIA ?? false,
      iaValidUntil: null,
      ratings: account.application?.ratings.join(', ') ?? '',
      joinedAt: account.application?.appliedAt ?? store.now().toISOString(),
      verifiedName: '',
      idCheck: 'PENDING',
      faa: 'NO_MATCH',
      certCheck: { status: 'UNAVAILABLE', byHand: false, note: 'Not checked yet.' },
      suspendedReason: '',
      lastNote: '',
      faaFlaggedAt: null,
    };
    store.desk.mechanics.set(account.id, record);
  }
  return record;
}

export function jobDesk(store: Store, job: JobRecord): JobDeskRecord {
  let record = store.desk.jobs.get(job.id);
  if (!record) {
    record = newJobDeskRecord();
    store.desk.jobs.set(job.id, record);
  }
  return record;
}

/** A certificate number as compared: without its spaces and hyphens. */
const digits = (text: string) => (/[\s-]/.test(text) ? text.replace(/[\s-]/g, '') : text);

/**
 * What a page of roster entries needs from the whole model, counted in one pass each when the
 * answer is made, never kept apart from the records it counts: how many mechanics gave each of
 * the page's certificate numbers, and the page's mechanics' closed-out jobs for their ratings
 * (from `closed`, every closed-out job newest first, which the answer counts other figures from).
 */
export interface RosterIndex {
  holders: ReadonlyMap<string, number>;
  closedByMechanic: ReadonlyMap<string, readonly ClosedJob[]>;
}

export function rosterIndex(
  store: Store,
  closed: readonly ClosedJob[],
  page: readonly Account[],
): RosterIndex {
  const numbers = new Set(page.map((account) => digits(mechanicDesk(store, account).certificateNumber)));
  const holders = new Map<string, number>();
  if (numbers.size > 0) {
    for (const account of mechanicsOf(store)) {
      const number = digits(mechanicDesk(store, account).certificateNumber);
      if (numbers.has(number)) holders.set(number, (holders.get(number) ?? 0) + 1);
    }
  }
  const ids = new Set(page.map((account) => account.id));
  const theirs = closed.filter((job) => job.mechanicId !== null && ids.has(job.mechanicId));
  return { holders, closedByMechanic: closedJobsByMechanic(theirs) };
}

export function rosterEntry(store: Store, account: Account, index: RosterIndex) {
  const desk = mechanicDesk(store, account);
  const mechanic = account.mechanic!;
  // Everyone else who gave the same number.
  const duplicates = (index.holders.get(digits(desk.certificateNumber)) ?? 1) - 1;
  return {
    id: account.id,
    fullName: account.fullName,
    verifiedName: desk.verifiedName,
    certificateNumber: desk.certificateNumber,
    isIA: desk.isIA,
    homeBase: mechanic.homeBaseAirport,
    ratings: desk.ratings,
    rating: deskRating(store, account.id, index.closedByMechanic.get(account.id) ?? []),
    available: mechanic.isAvailable,
    suspended: mechanic.isSuspended,
    suspendedReason: desk.suspendedReason,
    joinedAt: desk.joinedAt,
    duplicateCertificates: duplicates,
    idCheck: { status: desk.idCheck, label: ID_LABELS[desk.idCheck] ?? desk.idCheck },
    faa: { status: desk.faa, label: FAA_LABELS[desk.faa] ?? desk.faa, detail: FAA_DETAILS[desk.faa] ?? '' },
    certCheck: { ...desk.certCheck, label: CERT_LABELS[desk.certCheck.status] ?? desk.certCheck.status },
    verification: mechanic.verificationStatus,
    lastNote: desk.lastNote,
  };
}

/** Which roster tab a mechanic is on, besides "all". */
export function rosterTabOf(account: Account): string {
  const mechanic = account.mechanic!;
  if (mechanic.isSuspended) return 'suspended';
  if (mechanic.verificationStatus === 'PENDING') return 'pending';
  if (mechanic.verificationStatus === 'REJECTED') return 'rejected';
  return 'verified';
}

export const isFinished = (job: JobRecord) => job.status === 'COMPLETE' || job.status === 'CANCELLED';

/** The jobs open now, as every desk page counts them: all that are not finished. */
export const openJobs = (store: Store): JobRecord[] => store.state.jobs.filter((j) => !isFinished(j));

const jobLine = (store: Store, job: JobRecord): DeskJobLine => ({
  id: job.id,
  tail: job.tail,
  airport: job.airport,
  aircraft: job.aircraft,
  mechanicName: job.mechanicId ? (store.accountById(job.mechanicId)?.fullName ?? null) : null,
  postedAt: job.postedAt,
  status: job.status,
});

export function queueRow(store: Store, job: JobRecord): QueueRow {
  const desk = jobDesk(store, job);
  return {
    ...jobLine(store, job),
    urgency: job.urgency,
    issue: job.issue,
    emailUnconfirmed: desk.emailUnconfirmed,
    onHold: desk.hold !== null,
    notified: notifiedCount(store, job),
  };
}

export const foundJob = (store: Store, job: JobRecord): FoundJob => ({
  ...jobLine(store, job),
  paymentStatus: jobDesk(store, job).payment.status,
});

/** The verified mechanics the desk may match, alphabetically, with why any of them cannot be. */
export function matchCandidates(store: Store, job: JobRecord) {
  return (
    mechanicsOf(store)
      .filter((a) => a.mechanic!.verificationStatus === 'VERIFIED')
      // The mechanic on the job first, then by name.
      .sort(
        (a, b) =>
          Number(b.id === job.mechanicId) - Number(a.id === job.mechanicId) || byName(a.fullName, b.fullName),
      )
      .map((a) => ({
        id: a.id,
        name: a.fullName,
        phone: mechanicDesk(store, a).phone,
        homeBase: a.mechanic!.homeBaseAirport,
        ratings: mechanicDesk(store, a).ratings,
        refusal: a.mechanic!.isSuspended ? 'Suspended pending review.' : '',
        assigned: job.mechanicId === a.id,
      }))
  );
}

export const CANDIDATES_LISTED = 12;

export function deskJobView(store: Store, job: JobRecord) {
  const desk = jobDesk(store, job);
  const operator = store.accountById(job.postedBy);
  const mechanic = job.mechanicId ? store.accountById(job.mechanicId) : undefined;
  const candidates = matchCandidates(store, job);
  // The job's one timeline: every status it passed through and every event, whoever made it.
  const timeline = sideOf(store, job).timeline.map((entry) => ({ ...entry, note: entry.note ?? '' }));
  return {
    id: job.id,
    tail: job.tail,
    airport: job.airport,
    status: job.status,
    urgency: job.urgency,
    aircraft: job.aircraft,
    certificationsNeeded: `${certsLine(job.certifications)}${job.requiresIA ? ' · Inspection Authorization' : ''}`,
    issue: job.issue,
    postedAt: job.postedAt,
    operatorName: operator?.fullName ?? null,
    etaAt: sideOf(store, job).etaAt,
    statusLocked: desk.statusLocked,
    contact: {
      name: job.contact.name || operator?.fullName || 'Unknown',
      phone: job.contact.phone,
      email: job.contact.email || operator?.email || '',
    },
    mechanic: mechanic ? { fullName: mechanic.fullName, phone: mechanicDesk(store, mechanic).phone } : null,
    workOrder: desk.workOrder && {
      signedOffAt: desk.workOrder.signedOffAt,
      totalCents: desk.workOrder.totalCents,
    },
    reports: desk.reports,
    messages: job.messages.length,
    cancellationFee: desk.cancellationFee,
    noShow: mechanic ? { canRecord: !isFinished(job), recorded: desk.noShowRecorded } : null,
    partsReturn: { restockingToDecideCents: desk.restockingToDecideCents, overdue: desk.partsOverdue },
    hold: desk.hold,
    timeline,
    choosing: job.matchMode === 'CHOOSE' && job.status === 'SUBMITTED',
    answers: [],
    match: {
      closed: isFinished(job),
      candidates: candidates.slice(0, CANDIDATES_LISTED),
      total: candidates.length,
    },
  };
}
