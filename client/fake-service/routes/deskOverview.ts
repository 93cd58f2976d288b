// The desk's overview: the system lines, the counts, the FAA re-checks, revenue, parts returns and
// fees owed, a job found by tail or airport, and a page each of the open queue and the roster.
import { HttpError, data } from '../wire/envelope';
import { openReports } from '../state/deskCases';
import { closedJobs, platformFeeCents } from '../state/closedJobs';
import { sideOf } from '../state/jobSideRecords';
import type { ClosedJob } from '../state/pastJobs';
import type { On, RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { Store } from '../state/model';
import {
  foundJob,
  openJobs,
  jobDesk,
  mechanicDesk,
  mechanicsOf,
  queueRow,
  rosterEntry,
  rosterIndex,
  rosterTabOf,
  byName,
} from '../state/deskViews';
import { deskCaller, page } from './deskAccess';

export const QUEUE_PAGE = 3;
export const ROSTER_PAGE = 5;
const ROSTER_TABS = ['pending', 'verified', 'suspended', 'rejected', 'all'];

/** The jobs oldest posted first, each posting time read once. */
function oldestFirst(jobs: readonly JobRecord[]): JobRecord[] {
  return jobs
    .map((job) => ({ job, at: Date.parse(job.postedAt) }))
    .sort((a, b) => a.at - b.at)
    .map(({ job }) => job);
}

const sumOf = (values: number[]) => values.reduce((sum, v) => sum + v, 0);

/**
 * Revenue from the jobs closed out, each at its recorded price: the labour and parts, the kinds of
 * work, and the indicative platform fee, each job's at the rates it was matched at.
 */
export function revenueOf(closed: readonly ClosedJob[]) {
  const costed = closed.filter((j): j is ClosedJob & { priceCents: number } => j.priceCents !== null);
  const total = sumOf(costed.map((j) => j.priceCents));
  const parts = sumOf(costed.map((j) => j.partsCents));
  const average = (jobs: number, cents: number) => (jobs ? Math.round(cents / jobs) : null);
  const types = [...new Set(costed.map((j) => j.inspectionType))];
  return {
    summary: {
      jobs: closed.length,
      jobsWithCost: costed.length,
      totalCents: total,
      labourCents: total - parts,
      partsCents: parts,
      averageCents: average(costed.length, total),
    },
    byType: types.map((type) => {
      const ofType = costed.filter((j) => j.inspectionType === type);
      const cents = sumOf(ofType.map((j) => j.priceCents));
      return {
        inspectionType: type,
        jobs: ofType.length,
        totalCents: cents,
        averageCents: average(ofType.length, cents),
      };
    }),
    // A refunded payment left nothing with the platform.
    feeCents: sumOf(costed.filter((j) => j.payment !== 'REFUNDED').map((j) => platformFeeCents(j) ?? 0)),
  };
}

function overview(store: Store, query: URLSearchParams) {
  const jobs = store.state.jobs;
  const mechanics = mechanicsOf(store);
  const open = oldestFirst(openJobs(store));
  const tabParam = query.get('tab');
  if (tabParam !== null && !ROSTER_TABS.includes(tabParam))
    throw new HttpError(400, 'invalid_request', 'There is no such roster tab.');
  const tab = query.get('pending') === '1' ? 'pending' : (tabParam ?? 'verified');
  const search = (query.get('search') ?? '').trim();
  const needle = search.toLowerCase().replace(/[\s-]/g, '');
  const matches = (a: Account) =>
    needle === '' ||
    a.fullName.toLowerCase().replace(/\s/g, '').includes(needle) ||
    mechanicDesk(store, a).certificateNumber.replace(/[\s-]/g, '').includes(needle);
  const counts = Object.fromEntries(
    ROSTER_TABS.map((t) => [
      t,
      mechanics.filter((a) => matches(a) && (t === 'all' || rosterTabOf(a) === t)).length,
    ]),
  );
  const onTab = mechanics
    .filter((a) => matches(a) && (tab === 'all' || rosterTabOf(a) === tab))
    .sort((a, b) => byName(a.fullName, b.fullName));
  const find = query.get('find')?.trim().toLowerCase();
  const flagged = mechanics.filter((a) => mechanicDesk(store, a).faaFlaggedAt !== null);
  const deskOf = (j: JobRecord) => jobDesk(store, j);
  const closed = closedJobs(store);
  const rosterPage = page(onTab, query.get('r'), ROSTER_PAGE, (a) => a);
  const index = rosterIndex(store, closed, rosterPage.rows);
  return {
    status: { lines: store.desk.lines },
    counts: {
      open: open.length,
      unassigned: open.filter((j) => j.mechanicId === null).length,
      pendingMechanics: counts.pending,
      openReports: openReports(store).length,
    },
    faaRecheck: flagged.map((a) => ({
      id: a.id,
      name: a.fullName,
      homeBase: a.mechanic!.homeBaseAirport,
      flaggedAt: mechanicDesk(store, a).faaFlaggedAt ?? '',
    })),
    revenue: revenueOf(closed),
    partsReturns: jobs
      .filter((j) => deskOf(j).restockingToDecideCents !== null || deskOf(j).partsOverdue)
      .map((j) => ({
        id: j.id,
        tail: j.tail,
        airport: j.airport,
        mechanicName: j.mechanicId ? (store.accountById(j.mechanicId)?.fullName ?? '') : '',
        why: deskOf(j).restockingToDecideCents !== null ? 'restocking' : 'overdue',
        feeCents: deskOf(j).restockingToDecideCents,
      })),
    owed: (() => {
      const rows = jobs
        .filter((j) => deskOf(j).cancellationFee?.settled === false)
        .map((j) => ({
          id: j.id,
          tail: j.tail,
          airport: j.airport,
          contactName: store.accountById(j.postedBy)?.fullName ?? '',
          cancelledAt: sideOf(store, j).timeline.findLast((e) => e.status === 'CANCELLED')?.at ?? j.postedAt,
          feeCents: deskOf(j).cancellationFee?.cents ?? 0,
        }));
      return { rows, totalCents: rows.reduce((sum, r) => sum + r.feeCents, 0) };
    })(),
    find: find
      ? jobs
          .filter((j) => j.tail.toLowerCase().includes(find) || j.airport.toLowerCase() === find)
          .map((j) => foundJob(store, j))
      : null,
    queue: page(open, query.get('q'), QUEUE_PAGE, (j) => queueRow(store, j)),
    roster: {
      ...rosterPage,
      rows: rosterPage.rows.map((a) => rosterEntry(store, a, index)),
      search,
      tab,
      counts,
      pending: mechanics.filter((a) => rosterTabOf(a) === 'pending').length,
    },
  };
}

/** The overview: the desk's counts, queue and roster, one page of each. */
function defineOverview(on: On, store: Store): void {
  on('GET', '/admin/overview', (ctx) => {
    deskCaller(ctx);
    return data(overview(store, ctx.query));
  });
}

export const deskOverviewRoutes: RouteGroup = {
  name: 'Desk overview',
  define: defineOverview,
};
