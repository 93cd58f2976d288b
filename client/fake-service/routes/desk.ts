// The dispatch desk: the overview, one job as the desk sees it and the desk's steps into it, and
// the roster's verification actions, the main steps written to the audit trail. Only desk accounts
// (ADMIN, OWNER) are served; anyone else is refused 403 at every desk address.
import { ROUTES } from '../../src/core/api/apiRoutes';
import { record, refuseFields, switchWithReason, text } from '../wire/checks';
import { auditDeskAction as audit } from '../state/auditTrail';
import { data, HttpError } from '../wire/envelope';
import { statusWord } from '../state/serviceWords';
import { moneyText } from '../state/jobDeals';
import { moveJob } from '../state/jobLifecycle';
import type { JobStatus } from '../../src/core/api/records/job';
import { refundPayment } from '../state/jobMoney';
import { recordMove, sideOf } from '../state/jobSideRecords';
import { openReports } from '../state/deskCases';
import { closedJobs, platformFeeCents } from '../state/closedJobs';
import type { ClosedJob } from '../state/pastJobs';
import type { On, RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { Store } from '../state/model';
import {
  deskJobView,
  foundJob,
  isFinished,
  openJobs,
  jobDesk,
  mechanicDesk,
  mechanicsOf,
  queueRow,
  rosterEntry,
  rosterTabOf,
} from '../state/deskViews';
import { deskCaller, page } from './deskAccess';

export const QUEUE_PAGE = 3;
export const ROSTER_PAGE = 5;
const ROSTER_TABS = ['pending', 'verified', 'suspended', 'rejected', 'all'];
const CORRECTABLE: readonly JobStatus[] = ['EN_ROUTE', 'IN_PROGRESS', 'COMPLETE', 'CANCELLED'];

const byPosted = (a: JobRecord, b: JobRecord) => Date.parse(a.postedAt) - Date.parse(b.postedAt);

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
    feeCents: sumOf(costed.map((j) => platformFeeCents(j) ?? 0)),
  };
}

function overview(store: Store, query: URLSearchParams) {
  const jobs = store.state.jobs;
  const mechanics = mechanicsOf(store);
  const open = openJobs(store).sort(byPosted);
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
    .sort((a, b) => a.fullName.localeCompare(b.fullName));
  const find = query.get('find')?.trim().toLowerCase();
  const flagged = mechanics.filter((a) => mechanicDesk(store, a).faaFlaggedAt !== null);
  const deskOf = (j: JobRecord) => jobDesk(store, j);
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
    revenue: revenueOf(closedJobs(store)),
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
    queue: page(
      open.map((j) => queueRow(store, j)),
      query.get('q'),
      QUEUE_PAGE,
    ),
    roster: {
      ...page(
        onTab.map((a) => rosterEntry(store, a)),
        query.get('r'),
        ROSTER_PAGE,
      ),
      search,
      tab,
      counts,
      pending: mechanics.filter((a) => rosterTabOf(a) === 'pending').length,
    },
  };
}

function jobOf(store: Store, id: string | undefined): JobRecord {
  const job = store.state.jobs.find((j) => j.id === id);
  if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
  return job;
}

function mechanicOf(store: Store, id: string | undefined): Account {
  const account = store.state.accounts.find((a) => a.id === id && a.role === 'MECHANIC' && a.mechanic);
  if (!account) throw new HttpError(404, 'not_found', 'There is no such mechanic.');
  return account;
}

/** A frozen job moves no further until the hold is released. */
function notFrozen(store: Store, job: JobRecord): void {
  if (jobDesk(store, job).hold)
    throw new HttpError(409, 'conflict', 'This job is frozen pending review. Release the hold first.');
}

/** The overview and one job as the desk sees it. */
function defineDeskViews(on: On, store: Store): void {
  on('GET', '/admin/overview', (ctx) => {
    deskCaller(ctx);
    return data(overview(store, ctx.query));
  });

  on('GET', '/admin/jobs/:id', (ctx) => {
    deskCaller(ctx);
    return data(deskJobView(store, jobOf(store, ctx.params.id)));
  });
}

/** The desk's steps in a job's course: matching it by hand, freezing it, correcting its status. */
function defineJobCourse(on: On, store: Store): void {
  on('POST', '/admin/jobs/:id/match', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const mechanic = mechanicOf(store, text(record(ctx.body), 'mechanicId'));
    notFrozen(store, job);
    if (mechanic.mechanic!.verificationStatus !== 'VERIFIED' || mechanic.mechanic!.isSuspended) {
      throw new HttpError(409, 'conflict', `${mechanic.fullName} cannot be matched: not approved for work.`);
    }
    if (job.status === 'SUBMITTED') moveJob(job, 'MATCHED', admin);
    else if (job.status !== 'MATCHED') {
      throw new HttpError(
        409,
        'conflict',
        'This job is under way; correct its status before matching someone else.',
      );
    }
    job.mechanicId = mechanic.id;
    const desk = jobDesk(store, job);
    recordMove(store, job, `Matched by dispatch: ${mechanic.fullName}`);
    desk.noShowRecorded = false;
    audit(store, admin, { type: 'JOB', job }, 'Job matched', `Matched to ${mechanic.fullName} by hand.`);
    return data({ mechanicName: mechanic.fullName });
  });

  on('POST', '/admin/jobs/:id/hold', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const freeze = switchWithReason(record(ctx.body), 'freeze', {
      whether: 'Say whether to freeze the job.',
      why: 'Say why the job is being frozen.',
    });
    const desk = jobDesk(store, job);
    if (freeze.on) {
      desk.hold = { at: store.now().toISOString(), reason: freeze.reason };
      audit(store, admin, { type: 'JOB', job }, 'Hold placed', freeze.reason, true);
    } else {
      desk.hold = null;
      audit(store, admin, { type: 'JOB', job }, 'Hold released', 'The job can move again.');
    }
    return data({ ok: true });
  });

  on('POST', '/admin/jobs/:id/status', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const body = record(ctx.body);
    const to = body.status as JobStatus;
    if (!CORRECTABLE.includes(to))
      throw new HttpError(400, 'invalid_request', 'That status cannot be set by hand.');
    const desk = jobDesk(store, job);
    if (desk.statusLocked)
      throw new HttpError(409, 'conflict', 'This job was cancelled and refunded; its status cannot change.');
    if (job.status === to) return data({ unchanged: true });
    notFrozen(store, job);
    const from = job.status;
    moveJob(job, to, admin);
    const typed = typeof body.note === 'string' ? body.note.trim() : '';
    recordMove(store, job, typed || null);
    let refund = null;
    let refunded = '';
    if (to === 'CANCELLED' && desk.payment.status === 'PAID') {
      const amount = desk.payment.priceCents ?? 0;
      refundPayment(store, job);
      desk.statusLocked = true;
      refund = { status: 'refunded' };
      refunded = ` ${moneyText(amount)} refunded to the operator.`;
    }
    const moved = `${statusWord(from)} to ${statusWord(to)}.`;
    audit(
      store,
      admin,
      { type: 'JOB', job },
      to === 'CANCELLED' ? 'Job cancelled' : 'Status corrected',
      `${moved}${refunded}${typed ? ` Note: ${typed}` : ''}`,
      to === 'CANCELLED',
    );
    return data({ unchanged: false, refund });
  });
}

/**
 * What the desk decides or records on a job: a restocking fee, a no-show, an unconfirmed
 * checkout.
 */
function defineJobFindings(on: On, store: Store): void {
  on('POST', '/admin/jobs/:id/restocking', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const desk = jobDesk(store, job);
    const given = desk.restockingToDecideCents;
    if (given === null)
      throw new HttpError(409, 'conflict', 'No restocking fee waits for a decision on this job.');
    const allowed = record(ctx.body).allowedCents;
    if (typeof allowed !== 'number' || !Number.isInteger(allowed) || allowed < 0 || allowed > given) {
      refuseFields({ allowedCents: 'The fee that stands is from $0 up to the fee the mechanic gave.' });
    }
    desk.restockingToDecideCents = null;
    const back = given - Number(allowed);
    audit(
      store,
      admin,
      { type: 'JOB', job },
      'Restocking fee decided',
      `Allowed ${moneyText(Number(allowed))} of the ${moneyText(given)} the mechanic gave${back > 0 ? `; ${moneyText(back)} refunded to the operator.` : '.'}`,
    );
    return data({
      message: `Decided. ${back > 0 ? `${moneyText(back)} is refunded to the operator.` : 'The fee stands as given.'}`,
    });
  });

  on('POST', '/admin/jobs/:id/no-show', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const mechanic = job.mechanicId ? store.accountById(job.mechanicId) : undefined;
    if (!mechanic || isFinished(job)) throw new HttpError(409, 'conflict', 'Nobody is assigned to this job.');
    jobDesk(store, job).noShowRecorded = true;
    audit(
      store,
      admin,
      { type: 'JOB', job },
      'No-show recorded',
      `${mechanic.fullName} did not turn up.`,
      true,
    );
    return data({ message: `No-show recorded for ${mechanic.fullName}.` });
  });

  on('POST', '/admin/jobs/:id/reconcile', (ctx) => {
    const admin = deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    const desk = jobDesk(store, job);
    if (!desk.canReconcile)
      throw new HttpError(409, 'conflict', 'No unconfirmed checkout waits on this job.');
    desk.canReconcile = false;
    audit(
      store,
      admin,
      { type: 'JOB', job },
      'Payment reconciled',
      `Checked with the payment provider: the ${moneyText(desk.payment.priceCents ?? 0)} checkout was never paid.`,
    );
    return data({ message: 'Stripe says this checkout was never paid.', status: 'not_paid' });
  });
}

/** The roster's verification actions: approval, the certificate checks, suspension, the FAA flag. */
function defineMechanicVerification(on: On, store: Store): void {
  on('POST', '/admin/mechanics/:id/verification', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const status = record(ctx.body).status;
    if (status !== 'VERIFIED' && status !== 'REJECTED')
      throw new HttpError(400, 'invalid_request', 'Verify or reject.');
    mechanic.mechanic!.verificationStatus = status;
    if (status === 'VERIFIED')
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Mechanic verified', 'Approved for work.');
    else
      audit(
        store,
        admin,
        { type: 'MECHANIC', mechanic },
        'Mechanic rejected',
        'Not approved for work.',
        true,
      );
    return data({ ok: true });
  });

  on('POST', '/admin/mechanics/:id/cert-check', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    desk.certCheck = { status: 'MATCH', byHand: false, note: 'The FAA returns this name for the number.' };
    audit(store, admin, { type: 'MECHANIC', mechanic }, 'Certificate number checked', desk.certCheck.note);
    return data({ certCheck: desk.certCheck });
  });

  on('POST', '/admin/mechanics/:id/cert-hand-check', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    const outcome = record(ctx.body).outcome;
    if (outcome !== 'match' && outcome !== 'mismatch')
      throw new HttpError(400, 'invalid_request', 'The outcome is match or mismatch.');
    desk.certCheck =
      outcome === 'match'
        ? {
            status: 'MATCH_BY_HAND',
            byHand: true,
            note: 'Looked up by dispatch: the FAA returns this name.',
          }
        : {
            status: 'MISMATCH_BY_HAND',
            byHand: true,
            note: 'Looked up by dispatch: the FAA does not return this name.',
          };
    audit(
      store,
      admin,
      { type: 'MECHANIC', mechanic },
      outcome === 'match' ? 'Certificate number matched by hand' : 'Certificate number not matched by hand',
      desk.certCheck.note,
      outcome !== 'match',
    );
    return data({ certCheck: desk.certCheck });
  });

  on('POST', '/admin/mechanics/:id/suspension', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const suspend = switchWithReason(record(ctx.body), 'suspend', {
      whether: 'Say whether to suspend.',
      why: 'Say why they are being suspended.',
    });
    const desk = mechanicDesk(store, mechanic);
    mechanic.mechanic!.isSuspended = suspend.on;
    if (suspend.on) {
      desk.suspendedReason = suspend.reason;
      desk.suspendedAt = store.now().toISOString();
      desk.lastNote = suspend.reason;
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Mechanic suspended', suspend.reason, true);
    } else {
      desk.suspendedReason = '';
      delete desk.suspendedAt;
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Suspension lifted', 'Can take work again.');
    }
    return data({ ok: true });
  });

  on('DELETE', '/admin/mechanics/:id/faa-recheck', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    if (desk.faaFlaggedAt === null) throw new HttpError(404, 'not_found', 'This mechanic is not flagged.');
    desk.faaFlaggedAt = null;
    desk.faa = 'MATCH_AP';
    const note = record(ctx.body ?? {}).note;
    if (typeof note === 'string' && note.trim()) desk.lastNote = note;
    audit(
      store,
      admin,
      { type: 'MECHANIC', mechanic },
      'FAA flag cleared',
      typeof note === 'string' && note.trim() ? note.trim() : 'Checked again: the FAA lists this airman.',
    );
    return data({ ok: true });
  });
}

/**
 * Any desk address no group serves: refused to anyone but the desk, as the service refuses them,
 * and answered 404 to the desk. Defined last, after every route the desk does serve.
 */
function defineUnservedDeskAddresses(on: On): void {
  for (const route of Object.values(ROUTES)) {
    if (!route.path.startsWith('/admin/')) continue;
    on(route.method, route.path.replace(/\{(\w+)\}/g, ':$1'), (ctx) => {
      deskCaller(ctx);
      throw new HttpError(404, 'not_found', 'This desk method is not served by the fake service yet.');
    });
  }
}

export const deskRoutes: RouteGroup = {
  name: 'Dispatch desk',
  define(on, store) {
    defineDeskViews(on, store);
    defineJobCourse(on, store);
    defineJobFindings(on, store);
    defineMechanicVerification(on, store);
    defineUnservedDeskAddresses(on);
  },
};
