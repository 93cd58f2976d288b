// The ladder of levels, the mechanic's level and rating, and asking for Elite.
import { data, HttpError, noContent } from '../http/envelope';
import { moneyOf } from '../state/moneyState';
import type { RouteGroup } from '../http/router';
import type { Account } from '../state/seed';

/** The ladder of levels, bottom rung first, as GET /ladder and the rating summary list it. */
export const LADDER = [
  {
    level: 'CERTIFIED',
    name: 'Certified',
    minJobs: 0,
    minRating: 0,
    payouts: 'weekly, every Friday',
    feePct: 15,
  },
  {
    level: 'PROVEN',
    name: 'Proven',
    minJobs: 10,
    minRating: 4.5,
    payouts: 'twice a week, Tuesday and Friday',
    feePct: 12,
  },
  {
    level: 'TOP_RATED',
    name: 'Top Rated',
    minJobs: 25,
    minRating: 4.8,
    payouts: 'every business day, two days after the payment',
    feePct: 10,
  },
  {
    level: 'ELITE',
    name: 'Elite',
    minJobs: 50,
    minRating: 4.9,
    payouts: 'instantly, as soon as the operator pays',
    feePct: 8,
    processingBps: 290,
    processingFixedCents: 30,
  },
] as const;

interface Standing {
  level: (typeof LADDER)[number]['level'];
  jobs: number;
  ratings: number[];
}

/** Where each seeded mechanic stands; anyone else starts at the bottom with no reviews. */
const SEEDED_STANDING: Readonly<Record<string, Standing>> = {
  'mia.mechanic@quorvel.test': { level: 'PROVEN', jobs: 14, ratings: [5, 5, 4, 5, 5, 4, 5, 5, 5] },
};

const COMMENTS = [
  'Found the mag timing off and had us flying by lunch.',
  '',
  'Clear about the parts before ordering.',
];

function ratingSummary(account: Account, now: Date) {
  const standing = SEEDED_STANDING[account.email] ?? { level: 'CERTIFIED', jobs: 0, ratings: [] };
  const index = LADDER.findIndex((r) => r.level === standing.level);
  const rung = LADDER[index]!;
  const next = LADDER[index + 1];
  const avg = standing.ratings.length
    ? Math.round((standing.ratings.reduce((s, r) => s + r, 0) / standing.ratings.length) * 100) / 100
    : null;
  const eliteRung = LADDER[3];
  const qualifies = standing.jobs >= eliteRung.minJobs && (avg ?? 0) >= eliteRung.minRating;
  return {
    level: rung.level,
    levelName: rung.name,
    feePct: 0,
    levelFeePct: rung.feePct,
    processing: '2.9% + 30¢',
    payouts: rung.payouts,
    jobs: standing.jobs,
    avgRating: avg,
    reviewCount: standing.ratings.length,
    recent: standing.ratings.slice(0, 3).map((rating, i) => ({
      id: `rev-${i + 1}`,
      rating,
      comment: COMMENTS[i] ?? '',
      at: new Date(now.getTime() - (i * 9 + 3) * 86_400_000).toISOString(),
    })),
    ladder: LADDER,
    next: next
      ? {
          level: next.level,
          name: next.name,
          minJobs: next.minJobs,
          minRating: next.minRating,
          jobsToGo: Math.max(0, next.minJobs - standing.jobs),
          needsStars: (avg ?? 0) < next.minRating,
          feePct: next.feePct,
        }
      : null,
    elite: { qualifies, approved: standing.level === 'ELITE', requested: moneyOf(account).eliteRequested },
  };
}

function mechanicOf(account: Account): Account {
  if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics have a level.');
  return account;
}

export const levelRoutes: RouteGroup = {
  name: 'Levels',
  define(on, store) {
    on('GET', '/ladder', () => data(LADDER));
    on('GET', '/me/rating', (ctx) => data(ratingSummary(mechanicOf(ctx.caller().account), store.now())));
    on('POST', '/me/level/elite', (ctx) => {
      const account = mechanicOf(ctx.caller().account);
      if (!ratingSummary(account, store.now()).elite.qualifies)
        throw new HttpError(409, 'conflict', 'Elite opens once your jobs and stars reach it.');
      moneyOf(account).eliteRequested = true;
      return noContent;
    });
  },
};
