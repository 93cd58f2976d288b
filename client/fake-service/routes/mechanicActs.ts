// The assigned mechanic's asks for more money on an agreed job, with the operator's answer, and
// the mechanic's rating of the operator once the job is complete. Only the job's own mechanic
// asks and rates; only its operator (or dispatch) answers; an act that does not fit the job's
// status answers 409 conflict.
import { randomUUID } from 'node:crypto';
import { record, refuseFields, requestBody, type FieldErrors, type Untrusted } from '../wire/checks';
import type { PriceChangeAsk } from '../../src/core/api/records/job';
import { HttpError, noContent } from '../wire/envelope';
import { dealOf, quoteSummary } from '../state/jobDeals';
import { partyOf } from '../state/jobLifecycle';
import type { RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { PriceChangeRecord, Store } from '../state/model';
import { visibleJob } from '../state/views';

export const ASK_REASON_MIN = 3;
export const ASK_REASON_MAX = 500;
export const RATING_COMMENT_MAX = 2_000;
const UNDER_WAY: readonly JobRecord['status'][] = ['MATCHED', 'EN_ROUTE', 'IN_PROGRESS'];

const isWhole = (value: unknown, min: number): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= min;

function mechanicsJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  if (partyOf(job, account) !== 'MECHANIC')
    throw new HttpError(403, 'forbidden', 'This job is not yours to work on.');
  return job;
}

function pendingOf(store: Store, job: JobRecord): PriceChangeRecord | undefined {
  return dealOf(store, job).priceChanges.find((c) => c.status === 'PENDING');
}

/** The ask in the body, or 400 with a message for each field that is wrong. */
function askFrom(body: Untrusted<PriceChangeAsk>, agreedRateCents: number | null) {
  const errors: FieldErrors = {};
  const { extraHoursTenths, extraPartsCents } = body;
  const nonReturnable = body.nonReturnablePartsCents ?? 0;
  const rate = agreedRateCents ?? body.hourlyRateCents;
  if (!isWhole(extraHoursTenths, 0)) errors.extraHoursTenths = 'Enter the extra hours, or leave them empty.';
  if (!isWhole(extraPartsCents, 0)) errors.extraPartsCents = 'Enter the extra parts, or leave them empty.';
  if (rate !== undefined && rate !== 0 && !isWhole(rate, 1))
    errors.hourlyRateCents = 'Enter your rate per hour.';
  if (!isWhole(nonReturnable, 0) || (isWhole(extraPartsCents, 0) && nonReturnable > extraPartsCents)) {
    errors.nonReturnablePartsCents = 'The non-returnable part cannot be more than the parts.';
  }
  const reason = typeof body.reason === 'string' ? body.reason.trim() : '';
  if (reason.length < ASK_REASON_MIN) errors.reason = 'Say what you found.';
  if (reason.length > ASK_REASON_MAX) errors.reason = 'Keep it under 500 characters.';
  refuseFields(errors);
  const tenths = extraHoursTenths as number;
  // Hours without a rate add nothing: the ask is then for its parts alone.
  const rateCents = tenths > 0 && isWhole(rate, 1) ? rate : 0;
  const parts = extraPartsCents as number;
  const amountCents = Math.round((rateCents * tenths) / 10) + parts;
  if (amountCents <= 0) refuseFields({ extraHoursTenths: 'Ask for extra hours or parts.' });
  return { tenths, rateCents, parts, nonReturnable: nonReturnable as number, reason, amountCents };
}

export const mechanicActRoutes: RouteGroup = {
  name: 'Mechanic acts',
  define(on, store) {
    on('POST', '/jobs/:id/price-changes', (ctx) => {
      const { account } = ctx.caller();
      const job = mechanicsJob(store, ctx.params.id, account);
      if (!UNDER_WAY.includes(job.status)) {
        throw new HttpError(409, 'conflict', 'More money can be asked only while the job is under way.');
      }
      if (job.budgetCents === null)
        throw new HttpError(409, 'conflict', 'This job has no agreed price to change.');
      if (pendingOf(store, job)) {
        throw new HttpError(
          409,
          'conflict',
          'You already asked for more. Wait for the answer or take it back.',
        );
      }
      const deal = dealOf(store, job);
      const ask = askFrom(requestBody<PriceChangeAsk>(ctx.body), deal.agreedQuote?.hourlyRateCents ?? null);
      deal.priceChanges.push({
        id: `pc-${randomUUID().slice(0, 8)}`,
        status: 'PENDING',
        amountCents: ask.amountCents,
        extraHoursTenths: ask.tenths,
        hourlyRateCents: ask.rateCents,
        extraPartsCents: ask.parts,
        nonReturnablePartsCents: ask.nonReturnable,
        description: quoteSummary(ask.rateCents > 0 ? ask.tenths : 0, ask.rateCents, ask.parts),
        reason: ask.reason,
        decidedBy: null,
      });
      return noContent;
    });

    on('DELETE', '/jobs/:id/price-changes', (ctx) => {
      const { account } = ctx.caller();
      const job = mechanicsJob(store, ctx.params.id, account);
      const pending = pendingOf(store, job);
      if (!pending) throw new HttpError(409, 'conflict', 'There is no ask waiting to take back.');
      pending.status = 'WITHDRAWN';
      return noContent;
    });

    on('POST', '/jobs/:id/price-changes/:changeId', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      const party = partyOf(job, account);
      if (party !== 'OPERATOR' && party !== 'ADMIN') {
        throw new HttpError(403, 'forbidden', 'Only the operator answers an ask for more.');
      }
      const change = dealOf(store, job).priceChanges.find((c) => c.id === ctx.params.changeId);
      if (!change) throw new HttpError(404, 'not_found', 'There is no such ask.');
      if (change.status !== 'PENDING') {
        throw new HttpError(409, 'conflict', 'This ask was already answered or taken back.');
      }
      const { approve } = record(ctx.body);
      if (typeof approve !== 'boolean') refuseFields({ approve: 'Approve or decline.' });
      change.status = approve ? 'APPROVED' : 'DECLINED';
      change.decidedBy = account.fullName;
      // The approval raises the agreed price; a paid job's charge follows from it at once.
      if (approve) job.budgetCents = (job.budgetCents ?? 0) + change.amountCents;
      return noContent;
    });

    on('POST', '/jobs/:id/operator-review', (ctx) => {
      const { account } = ctx.caller();
      const job = mechanicsJob(store, ctx.params.id, account);
      if (job.status !== 'COMPLETE')
        throw new HttpError(409, 'conflict', 'The operator can be rated once the job is complete.');
      const deal = dealOf(store, job);
      if (deal.operatorReview) throw new HttpError(409, 'conflict', 'You have already rated this operator.');
      const body = record(ctx.body);
      const errors: FieldErrors = {};
      if (!isWhole(body.rating, 1) || body.rating > 5) errors.rating = 'Choose one to five stars.';
      if (body.comment !== undefined && typeof body.comment !== 'string') errors.comment = 'Not a comment.';
      else if (typeof body.comment === 'string' && body.comment.length > RATING_COMMENT_MAX) {
        errors.comment = 'Keep it under 2,000 characters.';
      }
      refuseFields(errors);
      deal.operatorReview = {
        rating: body.rating as number,
        comment: typeof body.comment === 'string' ? body.comment : '',
        at: store.now().toISOString(),
      };
      return noContent;
    });
  },
};
