// Answers and quotes on a job whose operator chooses: a candidate sends, changes or takes back an
// answer with a quote, and the operator (or dispatch) chooses one of them, which matches the job
// to that mechanic at the quote they gave.
import { record, refuseFields, type FieldErrors } from '../wire/checks';
import { data, HttpError, noContent } from '../wire/envelope';
import { endFirstCalls, refuseWhileHeld } from '../state/firstCalls';
import { dealOf, moneyText, quoteCentsOf } from '../state/jobDeals';
import type { QuoteBreakdown } from '../../src/core/api/records/job';
import { moveJob, partyOf } from '../state/jobLifecycle';
import { recordMove } from '../state/jobSideRecords';
import { cardHeld } from '../state/providerSteps';
import { chargeOf } from '../state/jobMoney';
import type { RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { AnswerRecord, Store } from '../state/model';
import { visibleJob } from '../state/views';
import { refuseUnlessMayTakeWork } from './job';

export const ANSWER_NOTE_MAX = 500;
const ETA_MAX_MIN = 1_440;

const isWhole = (value: unknown, min: number): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= min;

/** The job a candidate answers: open, choosing, nobody chosen yet. */
function answerableJob(store: Store, id: string | undefined, account: Account): JobRecord {
  refuseUnlessMayTakeWork(account);
  const job = visibleJob(store, id, account);
  if (job.matchMode !== 'CHOOSE') {
    throw new HttpError(
      409,
      'conflict',
      'The first mechanic to accept takes this job; there is nothing to answer.',
    );
  }
  if (job.status !== 'SUBMITTED' || job.mechanicId !== null) {
    throw new HttpError(409, 'conflict', 'The operator has already chosen a mechanic for this job.');
  }
  return job;
}

/** The answer in the body, or 400 with a message for each field that is wrong. */
function answerFrom(body: Record<string, unknown>, account: Account, now: Date): AnswerRecord {
  const errors: FieldErrors = {};
  const { etaMinutes, hourlyRateCents, hoursTenths, callOutCents, partsCents } = body;
  const nonReturnable = body.partsNonReturnableCents ?? 0;
  if (!isWhole(etaMinutes, 1) || etaMinutes > ETA_MAX_MIN)
    errors.etaMinutes = 'Say how soon you can be there.';
  if (!isWhole(hourlyRateCents, 1)) errors.hourlyRateCents = 'Enter your rate per hour.';
  if (!isWhole(hoursTenths, 1)) errors.hoursTenths = 'Enter the hours you expect.';
  if (!isWhole(callOutCents, 0)) errors.callOutCents = 'Enter the call-out, or leave it empty.';
  if (!isWhole(partsCents, 0)) errors.partsCents = 'Enter the parts estimate, or leave it empty.';
  if (!isWhole(nonReturnable, 0) || (isWhole(partsCents, 0) && nonReturnable > partsCents)) {
    errors.partsNonReturnableCents = 'The non-returnable part cannot be more than the parts.';
  }
  const note = typeof body.note === 'string' ? body.note.trim() : '';
  if (body.note !== undefined && typeof body.note !== 'string') errors.note = 'Not a note.';
  if (note.length > ANSWER_NOTE_MAX) errors.note = 'Keep the note under 500 characters.';
  let arrivalAt: string | null = null;
  if (body.arrivalAt !== undefined && body.arrivalAt !== null) {
    const time = typeof body.arrivalAt === 'string' ? Date.parse(body.arrivalAt) : Number.NaN;
    if (Number.isNaN(time)) errors.arrivalAt = 'Not a time.';
    else if (time <= now.getTime()) errors.arrivalAt = 'That time has passed.';
    else arrivalAt = new Date(time).toISOString();
  }
  refuseFields(errors);
  const breakdown: QuoteBreakdown = {
    hourlyRateCents: hourlyRateCents as number,
    hoursTenths: hoursTenths as number,
    callOutCents: callOutCents as number,
    partsCents: partsCents as number,
  };
  return {
    mechanicId: account.id,
    etaMinutes: etaMinutes as number,
    arrivalAt,
    breakdown,
    partsNonReturnableCents: nonReturnable as number,
    note,
    at: now.toISOString(),
  };
}

export const answerRoutes: RouteGroup = {
  name: 'Answers and quotes',
  define(on, store) {
    on('PUT', '/jobs/:id/responses', (ctx) => {
      const { account } = ctx.caller();
      const job = answerableJob(store, ctx.params.id, account);
      refuseWhileHeld(store, job, account);
      const answer = answerFrom(record(ctx.body), account, store.now());
      const deal = dealOf(store, job);
      deal.answers = [...deal.answers.filter((a) => a.mechanicId !== account.id), answer];
      return noContent;
    });

    on('DELETE', '/jobs/:id/responses', (ctx) => {
      const { account } = ctx.caller();
      const job = answerableJob(store, ctx.params.id, account);
      const deal = dealOf(store, job);
      if (!deal.answers.some((a) => a.mechanicId === account.id)) {
        throw new HttpError(404, 'not_found', 'You have no answer on this job.');
      }
      deal.answers = deal.answers.filter((a) => a.mechanicId !== account.id);
      return noContent;
    });

    on('POST', '/jobs/:id/choice', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      const party = partyOf(job, account);
      if (party !== 'OPERATOR' && party !== 'ADMIN') {
        throw new HttpError(403, 'forbidden', 'Only the operator chooses the mechanic.');
      }
      if (job.matchMode !== 'CHOOSE')
        throw new HttpError(409, 'conflict', 'This job goes to the first to accept.');
      const body = record(ctx.body);
      const answer = dealOf(store, job).answers.find((a) => a.mechanicId === body.mechanicId);
      if (!answer) throw new HttpError(409, 'conflict', 'That mechanic has taken their answer back.');
      const quoteCents = quoteCentsOf(answer.breakdown);
      if (body.quoteCents !== quoteCents) {
        throw new HttpError(
          409,
          'conflict',
          `Their quote is now ${moneyText(quoteCents)}. Look again before choosing.`,
        );
      }
      moveJob(job, 'MATCHED', account, 'The operator has already chosen a mechanic for this job.');
      job.mechanicId = answer.mechanicId;
      job.budgetCents = quoteCents;
      dealOf(store, job).agreedQuote = { ...answer.breakdown };
      recordMove(store, job);
      endFirstCalls(store, job);
      const name = store.accountById(answer.mechanicId)?.fullName ?? 'The mechanic';
      const charge = moneyText(chargeOf(store, job)?.chargeCents ?? quoteCents);
      return data({
        message: cardHeld(store, job)
          ? `${name} is on it. ${charge} is held on your card, and they have been told to go.`
          : `${name} is on it, and they have been told to go. You pay ${charge} by card once the work is signed off.`,
      });
    });
  },
};
