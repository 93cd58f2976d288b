// The mechanic's wallet, worked out from their own ledger (the same latest jobs, so the answer stops
// growing past the ledger's limit): each job paid by card reaches the balance when the operator
// pays, clears two days later and goes to the bank on the next payout day of the mechanic's level;
// an Elite mechanic's share goes at once. A refunded job's share is reversed.
import { closedJobsOfMechanic, mechanicNetCents, paidJobsOfMechanic } from './closedJobs';
import type { ClosedJob } from './pastJobs';
import { LEDGER_LIMIT } from './moneyViews';
import { standingOf } from './standing';
import type { Level } from '../../src/core/api/records/workSettings';
import type { Account } from './seed';
import type { Store } from './model';

const DAY_MS = 86_400_000;
/** Days a card payment takes to clear before it can be paid out. */
const CLEARING_DAYS = 2;
/** The weekdays (0 is Sunday) each level is paid out on; null: at once, as the operator pays. */
const PAYOUT_WEEKDAYS: Readonly<Record<Level, readonly number[] | null>> = {
  CERTIFIED: [5],
  PROVEN: [2, 5],
  TOP_RATED: [1, 2, 3, 4, 5],
  ELITE: null,
};
const LATEST_PAYMENTS = 3;
const LATEST_PAYOUTS = 2;

const dayOf = (iso: string) => Math.floor(Date.parse(iso) / DAY_MS);
const isoOfDay = (day: number) => new Date(day * DAY_MS).toISOString();

/** The day a payment made on this day goes to the bank, by the level's payout days. */
function payoutDay(level: Level, paidDay: number): number {
  const weekdays = PAYOUT_WEEKDAYS[level];
  if (weekdays === null) return paidDay;
  let day = paidDay + CLEARING_DAYS;
  while (!weekdays.includes(new Date(day * DAY_MS).getUTCDay())) day += 1;
  return day;
}

/** The wallet: the balance, the coming payout, the earnings for the chart and the activity. */
export function walletSummary(store: Store, mechanic: Account) {
  const pricing = store.deskAdmin.pricing;
  const today = dayOf(store.now().toISOString());
  const { rung } = standingOf(store, mechanic.id, closedJobsOfMechanic(store, mechanic.id));
  const paid = paidJobsOfMechanic(store, mechanic.id)
    .slice(0, LEDGER_LIMIT)
    .filter((job) => job.payment !== 'UNPAID' && job.priceCents !== null);
  const netOf = (job: ClosedJob) => mechanicNetCents(pricing, job) ?? 0;
  let pendingCents = 0;
  let availableCents = 0;
  let paidOutCents = 0;
  const comingByDay = new Map<number, number>();
  const paidOutByDay = new Map<number, number>();
  for (const job of paid) {
    if (job.payment === 'REFUNDED') continue;
    const paidDay = dayOf(job.closedAt);
    const day = payoutDay(rung.level, paidDay);
    const net = netOf(job);
    if (day <= today) {
      paidOutCents += net;
      paidOutByDay.set(day, (paidOutByDay.get(day) ?? 0) + net);
      continue;
    }
    if (today < paidDay + CLEARING_DAYS) pendingCents += net;
    else availableCents += net;
    comingByDay.set(day, (comingByDay.get(day) ?? 0) + net);
  }
  const nextDay = Math.min(...comingByDay.keys());
  const payments = paid.slice(0, LATEST_PAYMENTS).map((job) => ({
    label: `Payment for ${job.tail}`,
    detail: job.operatorName,
    at: job.closedAt,
    amountCents: netOf(job),
    reversedCents: job.payment === 'REFUNDED' ? netOf(job) : 0,
  }));
  const payouts = [...paidOutByDay]
    .sort(([a], [b]) => b - a)
    .slice(0, LATEST_PAYOUTS)
    .map(([day, cents]) => ({
      label: 'Payout to your bank',
      detail: '',
      at: isoOfDay(day),
      amountCents: -cents,
      reversedCents: 0,
    }));
  return {
    balanceCents: availableCents + pendingCents,
    availableCents,
    pendingCents,
    nextPayout: Number.isFinite(nextDay)
      ? {
          amountCents: comingByDay.get(nextDay)!,
          arrivesOn: isoOfDay(nextDay).slice(0, 10),
          estimated: true,
        }
      : null,
    paidOutCents,
    earnings: paid.map((job) => ({ at: job.closedAt, netCents: netOf(job) })),
    activity: [...payments, ...payouts].sort((a, b) => b.at.localeCompare(a.at)),
    schedule: rung.payouts,
  };
}
