// The ladder of levels, the mechanic's level and rating, and asking for Elite. The ladder's
// thresholds and fees are the pricing record's; where a mechanic stands follows from the jobs
// they closed out and the reviews operators left (state/standing.ts).
import { data, HttpError, noContent } from '../wire/envelope';
import type { RouteGroup } from './router';
import { ladderOf, processingText } from '../state/rules';
import type { Account } from '../state/seed';
import { standingOf } from '../state/standing';
import type { Store } from '../state/model';

function ratingSummary(store: Store, account: Account) {
  const { jobs, reviews, avgRating, rung, next, ladder } = standingOf(store, account.id);
  const elite = ladder.at(-1)!;
  const qualifies = jobs >= elite.minJobs && (avgRating ?? 0) >= elite.minRating;
  return {
    level: rung.level,
    levelName: rung.name,
    feePct: 0,
    levelFeePct: rung.feePct,
    processing: processingText(store.deskAdmin.pricing),
    payouts: rung.payouts,
    jobs,
    avgRating,
    reviewCount: reviews.length,
    recent: reviews.slice(0, 3).map(({ id, rating, comment, at }) => ({ id, rating, comment, at })),
    ladder,
    next: next && {
      level: next.level,
      name: next.name,
      minJobs: next.minJobs,
      minRating: next.minRating,
      jobsToGo: Math.max(0, next.minJobs - jobs),
      needsStars: (avgRating ?? 0) < next.minRating,
      feePct: next.feePct,
    },
    elite: {
      qualifies,
      approved: rung.level === 'ELITE',
      requested: store.cases.eliteRequests.has(account.id),
    },
  };
}

function mechanicOf(account: Account): Account {
  if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics have a level.');
  return account;
}

export const levelRoutes: RouteGroup = {
  name: 'Levels',
  define(on, store) {
    on('GET', '/ladder', () => data(ladderOf(store.deskAdmin.pricing)));
    on('GET', '/me/rating', (ctx) => data(ratingSummary(store, mechanicOf(ctx.caller().account))));
    on('POST', '/me/level/elite', (ctx) => {
      const account = mechanicOf(ctx.caller().account);
      if (!ratingSummary(store, account).elite.qualifies)
        throw new HttpError(409, 'conflict', 'Elite opens once your jobs and stars reach it.');
      // The desk's list of Elite requests is the one record of the ask.
      if (!store.cases.eliteRequests.has(account.id))
        store.cases.eliteRequests.set(account.id, store.now().toISOString());
      return noContent;
    });
  },
};
