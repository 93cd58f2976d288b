// Who was told of a job: the alerts the service sends when a job starts reaching mechanics, one
// to each mechanic on duty with the job in their travel radius (the same mechanics whose in-app
// card shows it as news), and the count the desk reads from them. Each alert is the record the
// mechanic's desktop alert is made from; a mechanic who answered or holds the first call was told.
import type { Store } from './model';
import type { Account, AlertRecord, JobRecord } from './seed';

const EARTH_RADIUS_MILES = 3958.8;

function milesBetween(
  a: { latitude: number; longitude: number },
  b: { latitude: number; longitude: number },
) {
  const rad = (deg: number) => (deg * Math.PI) / 180;
  const dLat = rad(b.latitude - a.latitude);
  const dLng = rad(b.longitude - a.longitude);
  const h =
    Math.sin(dLat / 2) ** 2 + Math.cos(rad(a.latitude)) * Math.cos(rad(b.latitude)) * Math.sin(dLng / 2) ** 2;
  return 2 * EARTH_RADIUS_MILES * Math.asin(Math.min(1, Math.sqrt(h)));
}

/** Miles from the mechanic's alert base to the job, whole; the job's own figure without a base. */
export function milesFor(job: JobRecord, account: Account): number {
  const base = account.mechanic?.alertBasePoint;
  if (!base) return job.miles;
  return Math.round(milesBetween(base, { latitude: job.lat, longitude: job.lng }));
}

/** True when the account is a mechanic on duty with the job within their travel radius. */
export function inReach(job: JobRecord, account: Account): boolean {
  const mechanic = account.mechanic;
  if (!mechanic || !mechanic.isAvailable || mechanic.isSuspended) return false;
  return milesFor(job, account) <= mechanic.serviceRadius;
}

/** The alert of a job for one mechanic, as their desktop reads it. */
export function alertOf(store: Store, job: JobRecord, mechanicId: string, miles: number): AlertRecord {
  const { urgency, airport, tail, aircraft } = job;
  return {
    userId: mechanicId,
    jobId: job.id,
    urgency,
    airport,
    miles,
    tail,
    aircraft,
    at: store.now().toISOString(),
  };
}

/**
 * Who was alerted of each job, counted from the alerts themselves. Alerts are only ever added to
 * the list (never changed or taken out), so the count goes on from where it stopped, and starts
 * over only for a new list (the model reset or loaded).
 */
const alertedIndex = new WeakMap<AlertRecord[], { counted: number; byJob: Map<string, Set<string>> }>();

/** The mechanics alerted of the job, as a set the caller must not change. */
function alertedOf(alerts: AlertRecord[], jobId: string): ReadonlySet<string> {
  let index = alertedIndex.get(alerts);
  if (!index || index.counted > alerts.length) {
    index = { counted: 0, byJob: new Map() };
    alertedIndex.set(alerts, index);
  }
  for (; index.counted < alerts.length; index.counted += 1) {
    const alert = alerts[index.counted]!;
    if (alert.jobId === undefined) continue;
    const users = index.byJob.get(alert.jobId);
    if (users) users.add(alert.userId);
    else index.byJob.set(alert.jobId, new Set([alert.userId]));
  }
  return index.byJob.get(jobId) ?? new Set();
}

/** Tells every mechanic in reach of the job that has not been told of it yet. */
export function alertMechanics(store: Store, job: JobRecord): void {
  const told = new Set(alertedOf(store.state.alerts, job.id));
  for (const account of store.state.accounts) {
    if (told.has(account.id) || !inReach(job, account)) continue;
    store.state.alerts.push(alertOf(store, job, account.id, milesFor(job, account)));
  }
}

/** How many mechanics were told of the job: alerted, or answering it, or holding its first call. */
export function notifiedCount(store: Store, job: JobRecord): number {
  const told = new Set(alertedOf(store.state.alerts, job.id));
  for (const answer of store.jobDeals.get(job.id)?.answers ?? []) told.add(answer.mechanicId);
  for (const call of store.state.firstCalls) if (call.jobId === job.id) told.add(call.mechanicId);
  return told.size;
}
