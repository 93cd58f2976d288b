// The user's activity (every change on their jobs, newest first) and their aircraft (per tail of
// the jobs they posted: the work, its cost, and the directives recorded on it).
import { DIRECTIVES, JOB_COSTS } from '../state/fleetRecords';
import { data } from '../wire/envelope';
import { sideOf } from '../state/jobSideRecords';
import type { RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { Store } from '../state/model';

/** The most jobs the aircraft page reads; older ones are left out and the answer says so. */
export const FLEET_JOB_LIMIT = 50;
export const FLEET_SCOPE_NOTICE =
  'This page knows only the work done through Quorvel: what your mechanics recorded on these jobs. Your logbooks hold the rest.';
const DAY_MS = 86_400_000;

const involves = (job: JobRecord, account: Account): boolean =>
  job.postedBy === account.id || job.mechanicId === account.id;

function activityOf(store: Store, account: Account) {
  const events = store.state.jobs
    .filter((job) => involves(job, account))
    .flatMap((job) =>
      sideOf(store, job).timeline.map((entry) => ({
        id: entry.id,
        jobId: job.id,
        tail: job.tail,
        airport: job.airport,
        status: entry.status,
        note: entry.note ?? '',
        at: entry.at,
      })),
    );
  return events.sort((a, b) => b.at.localeCompare(a.at) || b.id.localeCompare(a.id));
}

function fleetOf(store: Store, account: Account) {
  const now = store.now().getTime();
  const posted = store.state.jobs
    .filter((job) => job.postedBy === account.id)
    .sort((a, b) => b.postedAt.localeCompare(a.postedAt));
  const read = posted.slice(0, FLEET_JOB_LIMIT);
  const tails = [...new Set(read.map((job) => job.tail))];
  const daysFromNow = (days: number) => new Date(now + days * DAY_MS).toISOString();
  const aircraft = tails.map((tail) => {
    const jobs = read.filter((job) => job.tail === tail);
    const costs = jobs.map((job) => JOB_COSTS[job.id]).filter((cost) => cost !== undefined);
    const worked = jobs.filter((job) => job.status !== 'SUBMITTED' && job.status !== 'CANCELLED');
    const recorded = costs.map((c) => c.timeInService).filter((hours) => hours !== null);
    return {
      tail,
      makeModel: jobs[0]!.aircraft,
      jobs: jobs.length,
      totalCents: costs.reduce((sum, c) => sum + c.costCents, 0),
      costedJobs: costs.length,
      lastWorkedAt: worked[0]?.postedAt ?? null,
      latestTimeInService: recorded.length ? Math.max(...recorded) : null,
      upcomingAds: (DIRECTIVES[tail] ?? [])
        .filter((ad) => jobs.some((job) => job.id === ad.jobId))
        .map((ad) => ({
          id: ad.id,
          adNumber: ad.adNumber,
          description: ad.description,
          method: ad.method,
          compliedAt: ad.compliedDaysAgo === null ? null : daysFromNow(-ad.compliedDaysAgo),
          nextDueAt: ad.nextDueInDays === null ? null : daysFromNow(ad.nextDueInDays),
          nextDueAtHours: ad.nextDueAtHours,
          overdueByDate: ad.nextDueInDays !== null && ad.nextDueInDays < 0,
          requestId: ad.jobId,
        })),
    };
  });
  return { scopeNotice: FLEET_SCOPE_NOTICE, truncated: posted.length > read.length, aircraft };
}

export const activityRoutes: RouteGroup = {
  name: 'Activity and aircraft',
  define(on, store) {
    on('GET', '/me/activity', (ctx) => data(activityOf(store, ctx.caller().account)));
    on('GET', '/me/aircraft', (ctx) => data(fleetOf(store, ctx.caller().account)));
  },
};
