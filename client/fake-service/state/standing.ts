// Where a mechanic stands: the jobs they closed out, the reviews operators left on them, the
// average of the most recent ones and the level those reach on the ladder of the pricing record.
// The level page, an operator's list of answers, a mechanic's profile and the desk read it here.
import type { RecentReview } from '../../src/core/api/records/workSettings';
import { closedJobsOfMechanic } from './closedJobs';
import type { ClosedJob } from './pastJobs';
import { averageStars, ladderOf, rungReached, type Rung } from './rules';
import type { Store } from './model';

/** A review as a mechanic's page shows it, with the job it was left on. */
export type ReviewView = RecentReview & { jobId: string };

export interface Standing {
  jobs: number;
  /** Newest first. */
  reviews: ReviewView[];
  avgRating: number | null;
  rung: Rung;
  next: Rung | null;
  ladder: Rung[];
}

/**
 * Where the mechanic stands; `closed` is their closed-out jobs newest first, when the caller already
 * has them (closedJobsByMechanic), else they are counted here.
 */
export function standingOf(
  store: Store,
  mechanicId: string,
  closed: readonly ClosedJob[] = closedJobsOfMechanic(store, mechanicId),
): Standing {
  const reviews = closed
    .filter((job) => job.review !== null)
    .map((job) => ({ id: `rev-${job.jobId}`, jobId: job.jobId, ...job.review! }))
    .sort((a, b) => b.at.localeCompare(a.at));
  const avgRating = averageStars(reviews.map((r) => r.rating));
  const ladder = ladderOf(store.deskAdmin.pricing);
  const elite = store.cases.levels.get(mechanicId) === 'ELITE';
  const rung = rungReached(ladder, closed.length, avgRating, elite);
  const next = ladder[ladder.indexOf(rung) + 1] ?? null;
  return { jobs: closed.length, reviews, avgRating, rung, next, ladder };
}

/** The rating as lists show it beside a mechanic's name: null until the first review. */
export function ratingLine(store: Store, mechanicId: string) {
  const { avgRating, reviews, rung } = standingOf(store, mechanicId);
  return {
    avgRating,
    reviewCount: reviews.length,
    topRated: rung.level === 'TOP_RATED' || rung.level === 'ELITE',
  };
}
