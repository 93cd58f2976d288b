// A ladder of four rungs for the level tests.
import type { LadderLevel } from '../../core/api/moneyRecords';

export const rung = (fields: Partial<LadderLevel> = {}): LadderLevel => ({
  level: 'PROVEN',
  name: 'Proven',
  minJobs: 10,
  minRating: 4.5,
  payouts: 'weekly, every Friday',
  feePct: 12,
  ...fields,
});

export const LADDER: LadderLevel[] = [
  rung({ level: 'CERTIFIED', name: 'Certified', minJobs: 0, minRating: 0 }),
  rung({ level: 'PROVEN', name: 'Proven', payouts: 'Twice a week, Tuesday and Friday' }),
  rung({ level: 'TOP_RATED', name: 'Top Rated', minJobs: 25, payouts: 'twice a week, Monday and Thursday' }),
  rung({ level: 'ELITE', name: 'Elite', minJobs: 50, payouts: 'instantly, when the operator pays' }),
];
