// First calls: a new job is offered to one mechanic first, and only they may take it until the
// call runs out; after that it is open to every mechanic. Also the board's rows as one mechanic
// sees them (distance from their alert base, the first call on each) and the news of new jobs.
import { HttpError } from '../wire/envelope';
import { postedJob } from './jobPostForm';
import { reachesMechanics } from './openToMechanics';
import { alertOf, inReach, milesFor } from './jobAlerts';
import type { Account, FirstCallRecord, JobRecord } from './seed';
import type { Store } from './model';
import { listItem } from './views';

/** The full length of a first call. */
export const FIRST_CALL_SECONDS = 300;
/** A job posted this recently near a mechanic is news to them. */
export const NEWS_WINDOW_MS = 15 * 60_000;

/** The first call running on an open job, if any. */
export function liveFirstCall(store: Store, job: JobRecord): FirstCallRecord | null {
  if (job.status !== 'SUBMITTED') return null;
  const now = store.now().getTime();
  return store.state.firstCalls.find((c) => c.jobId === job.id && Date.parse(c.until) > now) ?? null;
}

/** 409 when another mechanic's first call still runs on the job. */
export function refuseWhileHeld(store: Store, job: JobRecord, account: Account): void {
  const call = liveFirstCall(store, job);
  if (call && call.mechanicId !== account.id) {
    throw new HttpError(
      409,
      'conflict',
      'A nearer mechanic has first call on this job. It opens to everyone when their timer ends.',
    );
  }
}

/** Once a job is taken its first calls are over. */
export function endFirstCalls(store: Store, job: JobRecord): void {
  store.state.firstCalls = store.state.firstCalls.filter((c) => c.jobId !== job.id);
}

/** The open jobs within the mechanic's radius, or all of them, as the mechanic's board rows. */
export function boardRows(store: Store, account: Account, all: boolean) {
  const radius = account.mechanic?.serviceRadius ?? 0;
  return store.state.jobs
    .filter((job) => reachesMechanics(store, job))
    .map((job) => ({ job, miles: milesFor(job, account) }))
    .filter(({ miles }) => all || miles <= radius)
    .map(({ job, miles }) => {
      const call = liveFirstCall(store, job);
      return {
        ...listItem(job),
        miles,
        beyondRadiusMiles: miles > radius ? radius : null,
        wantedLine: job.wantedLine ?? null,
        firstCall: call ? { until: call.until, mine: call.mechanicId === account.id } : null,
      };
    });
}

/** GET /me/first-calls: the calls this mechanic holds, and news of new jobs near them. */
export function firstCallsOf(store: Store, account: Account) {
  const mechanic = account.mechanic;
  if (!mechanic || !mechanic.isAvailable || mechanic.isSuspended) {
    return { offers: [], seconds: FIRST_CALL_SECONDS, news: [] };
  }
  const now = store.now().getTime();
  const open = store.state.jobs.filter((job) => reachesMechanics(store, job));
  const offers = open.flatMap((job) => {
    const call = liveFirstCall(store, job);
    if (!call || call.mechanicId !== account.id) return [];
    const { id, tail, airport, aircraft, issue, budgetCents } = job;
    return [{ id, until: call.until, tail, airport, aircraft, issue, budgetCents }];
  });
  const offered = new Set(offers.map((o) => o.id));
  const news = open
    .filter((job) => !offered.has(job.id) && now - Date.parse(job.postedAt) <= NEWS_WINDOW_MS)
    .filter((job) => inReach(job, account))
    .map((job) => ({ job, miles: milesFor(job, account) }))
    .map(({ job, miles }) => ({
      id: job.id,
      matchMode: job.matchMode,
      heldUntil: liveFirstCall(store, job)?.until ?? null,
      miles,
      wantedLine: job.wantedLine ?? null,
      tail: job.tail,
      airport: job.airport,
      aircraft: job.aircraft,
      issue: job.issue,
      budgetCents: job.budgetCents,
    }));
  return { offers, seconds: FIRST_CALL_SECONDS, news };
}

/** What a test asks for: a new open job offered first to one mechanic, who is alerted. */
export interface FirstCallOfferRequest {
  /** The mechanic's e-mail. */
  mechanic: string;
  /** The job's fields; a grounded aircraft at Centennial unless told otherwise. */
  job?: Partial<JobRecord>;
  /** How long the first call runs; FIRST_CALL_SECONDS unless given. */
  seconds?: number;
}

/** Posts the job now, gives the mechanic its first call and the alert; gives the job's id. */
export function offerNewJob(store: Store, request: FirstCallOfferRequest): string {
  const mechanic = store.accountByEmail(request.mechanic);
  if (!mechanic?.mechanic) throw new HttpError(400, 'invalid_request', 'No such mechanic.');
  const now = store.now();
  // Posted the way the operator posts one, with his saved card.
  const operator = store.accountById('u-operator');
  if (!operator) throw new HttpError(400, 'invalid_request', 'No operator to post the job.');
  const form = {
    tailNumber: 'N640FC',
    airportCode: 'KAPA',
    aircraftMakeModel: 'Piper PA-32R',
    issueDescription: 'Oil pressure fluctuating at idle after an oil change.',
    urgency: 'GROUNDED_NOW',
    budget: '750',
    certifications: ['Airframe', 'Powerplant'],
    contactName: operator.fullName,
    contactPhone: '303 555 0147',
    contactEmail: operator.email,
  };
  const posted = postedJob(form, operator, now, mechanic.mechanic.homeBasePoint, store.deskAdmin.pricing);
  const job: JobRecord = { ...posted, miles: 0, ...request.job };
  store.state.jobs.push(job);
  const seconds = request.seconds ?? FIRST_CALL_SECONDS;
  store.state.firstCalls.push({
    jobId: job.id,
    mechanicId: mechanic.id,
    until: new Date(now.getTime() + seconds * 1000).toISOString(),
  });
  store.state.alerts.push(alertOf(store, job, mechanic.id, milesFor(job, mechanic)));
  return job.id;
}
