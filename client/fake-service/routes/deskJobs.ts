// One job as the desk sees it and the desk's steps into it: matching by hand, a hold, a corrected
// status (a cancellation refunds a paid job), a restocking fee decided, a no-show, a checkout
// reconciled. Each step is written to the audit trail.
import { record, refuseFields, switchWithReason, text } from '../wire/checks';
import { auditDeskAction as audit } from '../state/auditTrail';
import { data, HttpError } from '../wire/envelope';
import { statusWord } from '../state/serviceWords';
import { moneyText } from '../state/jobDeals';
import { moveJob } from '../state/jobLifecycle';
import type { JobStatus } from '../../src/core/api/records/job';
import { chargeOf, deskPayment, refundPayment } from '../state/jobMoney';
import { answersOf } from '../state/jobDeals';
import { recordMove } from '../state/jobSideRecords';
import type { On, RouteGroup } from './router';
import type { JobRecord } from '../state/seed';
import type { Store } from '../state/model';
import { deskJobView, isFinished, jobDesk } from '../state/deskViews';
import { deskCaller, jobOf, mechanicOf } from './deskAccess';

const CORRECTABLE: readonly JobStatus[] = ['EN_ROUTE', 'IN_PROGRESS', 'COMPLETE', 'CANCELLED'];

/** A frozen job moves no further until the hold is released. */
function notFrozen(store: Store, job: JobRecord): void {
  if (jobDesk(store, job).hold)
    throw new HttpError(409, 'conflict', 'This job is frozen pending review. Release the hold first.');
}

/** One job as the desk sees it. */
function defineJobView(on: On, store: Store): void {
  on('GET', '/admin/jobs/:id', (ctx) => {
    deskCaller(ctx);
    const job = jobOf(store, ctx.params.id);
    // The answers with what each costs the operator in all, as the operator's own page has them.
    const answers = answersOf(store, job).map(
      ({ mechanicId, name, homeBase, miles, arrivesBy, quoteCents, totalCents, breakdown, note }) => ({
        mechanicId,
        name,
        homeBase,
        miles,
        arrivesBy,
        quoteCents,
        totalCents,
        breakdown,
        note,
      }),
    );
    return data({ ...deskJobView(store, job), payment: deskPayment(store, job), answers });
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
      const amount = refundPayment(store, job);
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
      `Checked with the payment provider: the ${moneyText(chargeOf(store, job)?.chargeCents ?? 0)} checkout was never paid.`,
    );
    return data({ message: 'Stripe says this checkout was never paid.', status: 'not_paid' });
  });
}

export const deskJobRoutes: RouteGroup = {
  name: 'Desk jobs',
  define(on, store) {
    defineJobView(on, store);
    defineJobCourse(on, store);
    defineJobFindings(on, store);
  },
};
