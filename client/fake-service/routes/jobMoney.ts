// The operator's money on a job (the answer to a price change is with the asks, in
// mechanicActs.ts): paying by card, rating the mechanic,
// cancelling at the quoted terms, the parts of a cancelled job, and the invoice.
import { record, refuseFields } from '../wire/checks';
import { jobDesk } from '../state/deskViews';
import { data, HttpError, noContent } from '../wire/envelope';
import { moveJob, partyOf } from '../state/jobLifecycle';
import {
  approvedChanges,
  chargeOf,
  cancellationFeeNow,
  markPaid,
  moneyOf,
  paymentOf,
  pendingChange,
  refundPayment,
  summaryApprover,
} from '../state/jobMoney';
import { recordMove } from '../state/jobSideRecords';
import { openProviderStep } from '../state/providerSteps';
import type { On, RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { Store } from '../state/model';
import { visibleJob } from '../state/views';

/** The restocking fee, as a share of the parts paid, above which dispatch checks it. */
const RESTOCKING_CHECK_SHARE = 0.25;
const REVIEW_COMMENT_MAX = 2_000;

const usd = (cents: number) => `$${(cents / 100).toFixed(cents % 100 === 0 ? 0 : 2)}`;

/** The job, when the account is its operator or the desk. */
function payerJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  const party = partyOf(job, account);
  if (party !== 'OPERATOR' && party !== 'ADMIN') {
    throw new HttpError(403, 'forbidden', "Only the job's operator or dispatch can do this.");
  }
  return job;
}

/** What cancelling now costs, and whether it may be done. */
export function cancellationTerms(store: Store, job: JobRecord) {
  if (job.status === 'COMPLETE' || job.status === 'CANCELLED') {
    return {
      allowed: false,
      feeCents: 0,
      explanation: `This job is ${job.status === 'COMPLETE' ? 'complete' : 'already cancelled'} and can no longer be cancelled.`,
    };
  }
  const fee = cancellationFeeNow(store, job);
  const paid = jobDesk(store, job).payment.status === 'PAID';
  const why =
    job.status === 'EN_ROUTE'
      ? 'Your mechanic is on the way'
      : job.status === 'IN_PROGRESS'
        ? 'Your mechanic is already working'
        : 'Your mechanic has committed to this job';
  const cost =
    fee === 0
      ? 'Cancelling now is free.'
      : `${why}, so cancelling now costs a ${usd(fee)} fee for their time.`;
  const parts =
    moneyOf(store, job).partsPaidCents > 0
      ? ' Parts already bought for the job are settled separately: you keep them or have them returned.'
      : '';
  return {
    allowed: true,
    feeCents: fee,
    explanation: `${cost}${paid ? ' Your payment is refunded, less any fee.' : ''}${parts}`,
  };
}

function wholeCents(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0;
}

/** Paying by card once the work is signed off, and rating the mechanic. */
function definePaymentAndRating(on: On, store: Store): void {
  on('POST', '/jobs/:id/payment', (ctx) => {
    const { account } = ctx.caller();
    const job = payerJob(store, ctx.params.id, account);
    const money = moneyOf(store, job);
    if (job.status !== 'COMPLETE')
      throw new HttpError(409, 'conflict', 'You pay once the mechanic signs the work off.');
    if (jobDesk(store, job).payment.status !== 'UNPAID')
      throw new HttpError(409, 'conflict', 'This job is already paid.');
    if (pendingChange(store, job))
      throw new HttpError(409, 'conflict', 'Answer the price change first, then pay.');
    const page = openProviderStep(store, ctx.origin, 'pay', account, job);
    money.checkout = page.token;
    return data({ checkoutUrl: page.url });
  });

  on('POST', '/jobs/:id/reviews', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) !== 'OPERATOR')
      throw new HttpError(403, 'forbidden', "Only the job's operator rates its mechanic.");
    const money = moneyOf(store, job);
    if (job.status !== 'COMPLETE' || !job.mechanicId)
      throw new HttpError(409, 'conflict', 'You can rate the mechanic once the work is signed off.');
    if (money.review) throw new HttpError(409, 'conflict', 'You have already rated this job.');
    const body = record(ctx.body);
    const errors: Record<string, string> = {};
    if (
      typeof body.rating !== 'number' ||
      !Number.isInteger(body.rating) ||
      body.rating < 1 ||
      body.rating > 5
    )
      errors.rating = 'Choose 1 to 5 stars.';
    if (body.comment !== undefined && typeof body.comment !== 'string') errors.comment = 'Not a text.';
    if (typeof body.comment === 'string' && body.comment.length > REVIEW_COMMENT_MAX)
      errors.comment = 'Keep it under 2,000 characters.';
    refuseFields(errors);
    money.review = {
      rating: Number(body.rating),
      comment: String(body.comment ?? ''),
      at: store.now().toISOString(),
    };
    return data(null, {}, 201);
  });
}

/** Cancelling at the quoted terms: the terms, and the cancellation itself. */
function defineCancellation(on: On, store: Store): void {
  on('GET', '/jobs/:id/cancellation', (ctx) => {
    const { account } = ctx.caller();
    return data(cancellationTerms(store, payerJob(store, ctx.params.id, account)));
  });

  on('POST', '/jobs/:id/cancellation', (ctx) => {
    const { account } = ctx.caller();
    const job = payerJob(store, ctx.params.id, account);
    const terms = cancellationTerms(store, job);
    if (!terms.allowed) throw new HttpError(409, 'conflict', terms.explanation);
    const { quotedFeeCents } = record(ctx.body);
    if (!wholeCents(quotedFeeCents)) refuseFields({ quotedFeeCents: 'Send the fee you were shown.' });
    if (quotedFeeCents !== terms.feeCents) {
      throw new HttpError(
        409,
        'conflict',
        `The cancellation fee is now ${usd(terms.feeCents)}. Look at the new terms before you cancel.`,
      );
    }
    moveJob(job, 'CANCELLED', account);
    recordMove(store, job, 'By the operator');
    const desk = jobDesk(store, job);
    const refunded = desk.payment.status === 'PAID';
    if (terms.feeCents > 0) desk.cancellationFee = { cents: terms.feeCents, settled: refunded };
    if (refunded) refundPayment(store, job);
    const money = moneyOf(store, job);
    if (money.partsPaidCents > 0) {
      money.parts = {
        paidCents: money.partsPaidCents,
        returnableCents: money.partsPaidCents - money.partsNonReturnableCents,
        nonReturnableCents: money.partsNonReturnableCents,
        decision: null,
        returnedAt: null,
        restockingCents: null,
        restockingUnderReview: false,
      };
    }
    return data({ refunded });
  });
}

/** The parts of a cancelled job: kept or returned, and the mechanic's word that they went back. */
function defineCancelledParts(on: On, store: Store): void {
  on('POST', '/jobs/:id/parts', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) !== 'OPERATOR')
      throw new HttpError(403, 'forbidden', "Only the job's operator decides about its parts.");
    const parts = moneyOf(store, job).parts;
    if (job.status !== 'CANCELLED' || !parts)
      throw new HttpError(409, 'conflict', 'There are no parts to decide about on this job.');
    if (parts.decision !== null) throw new HttpError(409, 'conflict', 'The parts are already decided.');
    const { choice } = record(ctx.body);
    if (choice !== 'KEEP' && choice !== 'RETURN') refuseFields({ choice: 'Keep the parts or return them.' });
    if (choice === 'RETURN' && parts.returnableCents === 0)
      throw new HttpError(409, 'conflict', 'None of these parts can be returned.');
    parts.decision = choice as 'KEEP' | 'RETURN';
    return noContent;
  });

  on('POST', '/jobs/:id/parts/returned', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) !== 'MECHANIC')
      throw new HttpError(403, 'forbidden', "Only the job's mechanic confirms the parts went back.");
    const parts = moneyOf(store, job).parts;
    if (!parts || parts.decision !== 'RETURN' || parts.returnedAt !== null)
      throw new HttpError(409, 'conflict', 'No parts are waiting to be returned on this job.');
    const { restockingCents } = record(ctx.body);
    if (!wholeCents(restockingCents) || restockingCents > parts.returnableCents) {
      refuseFields({
        restockingCents: `The fee is from $0 up to the ${usd(parts.returnableCents)} of parts that could go back.`,
      });
    }
    const fee = Number(restockingCents);
    const underReview = fee > parts.paidCents * RESTOCKING_CHECK_SHARE;
    Object.assign(parts, {
      returnedAt: store.now().toISOString(),
      restockingCents: fee,
      restockingUnderReview: underReview,
    });
    if (underReview) jobDesk(store, job).restockingToDecideCents = fee;
    return data({ refundedCents: parts.returnableCents - fee, underReview });
  });
}

/** The invoice of a paid job, and a copy of it by e-mail. */
function defineInvoice(on: On, store: Store): void {
  on('GET', '/jobs/:id/invoice', (ctx) => {
    const { account } = ctx.caller();
    const job = payerJob(store, ctx.params.id, account);
    const desk = jobDesk(store, job);
    if (desk.payment.status === 'UNPAID')
      throw new HttpError(404, 'not_found', 'There is no invoice until the job is paid.');
    const money = moneyOf(store, job);
    const operator = store.accountById(job.postedBy);
    const mechanic = job.mechanicId ? summaryApprover(store, job.mechanicId) : null;
    const approved = approvedChanges(store, job);
    const charge = chargeOf(store, job);
    const price = charge?.priceCents ?? 0;
    const agreed = price - approved.reduce((sum, change) => sum + change.amountCents, 0);
    const { chargedCents, refundedCents } = paymentOf(store, job);
    return data({
      invoice: {
        number: `QV-${1041 + store.state.jobs.indexOf(job)}`,
        status: desk.payment.status,
        seller: { name: 'Quorvel', operatedBy: 'Quorvel Aviation Services LLC' },
        paidAt: money.paidAt,
        billTo: { name: operator?.fullName ?? '', company: null },
        mechanic: mechanic && {
          name: mechanic.name,
          certificate: `Certificate ${mechanic.certificateNumber}`,
        },
        lines: [
          { label: 'Agreed price', amountCents: agreed },
          ...approved.map((c) => ({ label: c.description, amountCents: c.amountCents })),
          { label: 'Service fee', amountCents: charge?.serviceFeeCents ?? 0 },
          ...(refundedCents > 0 ? [{ label: 'Refunded to your card', amountCents: -refundedCents }] : []),
        ],
        discountCents: charge?.discountCents ?? 0,
        totalCents: chargedCents - refundedCents,
        taxNote: 'Aircraft repair labour and parts as invoiced; no sales tax is charged on this service.',
      },
    });
  });

  on('POST', '/jobs/:id/invoice/email', (ctx) => {
    const { account } = ctx.caller();
    const job = payerJob(store, ctx.params.id, account);
    if (jobDesk(store, job).payment.status === 'UNPAID')
      throw new HttpError(404, 'not_found', 'There is no invoice until the job is paid.');
    return data({ message: `Sent. A copy is on its way to ${account.email}.` });
  });
}

export const jobMoneyRoutes: RouteGroup = {
  name: 'Operator money, parts and invoice',
  define(on, store) {
    definePaymentAndRating(on, store);
    defineCancellation(on, store);
    defineCancelledParts(on, store);
    defineInvoice(on, store);
  },
};

/** Settles the card payment page handed out for the job, as the provider's answer would. */
export function completeCheckout(store: Store, job: JobRecord): void {
  const money = moneyOf(store, job);
  if (money.checkout === null) throw new HttpError(409, 'conflict', 'No card payment is open for this job.');
  markPaid(store, job);
}
