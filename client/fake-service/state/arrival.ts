// A job's one arrival time, which every side reads (the job page of the operator and of the
// mechanic, the desk): a time told by the mechanic or the desk, or one worked out from the
// mechanic's shared position. Which wins, in one rule:
//
// - a fix's worked-out arrival becomes the job's, replacing a time told before the trip;
// - a time told while the mechanic is on the way stands over every later fix until it is cleared
//   or the trip ends, and the position then carries no worked-out arrival of its own, so that no
//   screen shows a second time beside it;
// - clearing a told time gives the job the arrival worked out from the last fix, if there is one;
// - a position that stops being shared takes its worked-out arrival with it: the job is left with
//   no arrival rather than one that reads as told by the mechanic; a told time stays.
import type { JobSide } from './model';
import type { JobRecord } from './seed';

export interface Fix {
  latitude: number;
  longitude: number;
  /** When the fix was taken, ISO. */
  at: string;
}

/** Miles an hour the service counts on from a fix to the aircraft. */
const SPEED_MPH = 30;

/** The arrival worked out from a fix: straight to the aircraft at thirty miles an hour. */
export function arrivalFrom(fix: Fix, job: Pick<JobRecord, 'lat' | 'lng'>): string {
  const miles = Math.hypot((fix.latitude - job.lat) * 69, (fix.longitude - job.lng) * 53);
  return new Date(Date.parse(fix.at) + (miles / SPEED_MPH) * 3_600_000).toISOString();
}

/** A new fix of the mechanic on the way. */
export function fixArrived(side: JobSide, job: JobRecord, fix: Fix): void {
  if (side.etaToldOnTheWay) {
    side.position = { ...fix, etaAt: null };
    return;
  }
  const etaAt = arrivalFrom(fix, job);
  side.position = { ...fix, etaAt };
  side.etaAt = etaAt;
}

/** A time told by the mechanic or the desk: the job's arrival from now on. */
export function arrivalTold(side: JobSide, job: JobRecord, etaAt: string): void {
  side.etaAt = etaAt;
  side.etaToldOnTheWay = job.status === 'EN_ROUTE';
  if (side.etaToldOnTheWay && side.position) side.position = { ...side.position, etaAt: null };
}

/** The mechanic stops sharing: a worked-out arrival goes with the position, a told one stays. */
export function sharingStopped(side: JobSide): void {
  if (side.position?.etaAt) side.etaAt = null;
  side.position = null;
}

/** The told time cleared: the last fix's arrival when the mechanic is sharing, else none. */
export function arrivalCleared(side: JobSide, job: JobRecord): void {
  side.etaToldOnTheWay = false;
  side.etaAt = null;
  if (side.position) fixArrived(side, job, side.position);
}
