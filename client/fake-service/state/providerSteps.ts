// The steps the service hands to the payment provider's own pages: a hold on the operator's card
// for a new job, paying a finished job, saving a card, a mechanic's payout set-up and ID check,
// and the mechanic's payout dashboard (a page to read, with nothing to finish).
// Each step handed out is one unguessable address; the stand-in's page for it (the provider
// pages in ../http) finishes it once, completed or abandoned, and the finish changes the model as
// the provider's answer to the service would, so that every user sees the outcome.
import { randomUUID } from 'node:crypto';
import { HttpError } from '../wire/envelope';
import { markPaid, moneyOf as jobMoneyOf } from './jobMoney';
import { alertMechanics } from './jobAlerts';
import { postingHoldCents } from './rules';
import { saveCardFromProviderPage } from './moneyState';
import type { Account, JobRecord } from './seed';
import type { ProviderOutcome, ProviderStep, ProviderStepKind, Store } from './model';

/** Where the stand-in serves the provider's pages. */
export const PROVIDER_PATH = '/provider';

/** The card the stand-in's provider pages take, as a test card of a real provider reads. */
export const PROVIDER_TEST_CARD = { brand: 'visa', last4: '4242', expMonth: 12 } as const;

export const CARD_HOLD_ABANDONED =
  'The hold was not placed, so mechanics have not been told yet. Put the hold on your card to send it.';

/** Hands out a step; gives its token and its page's address on the service's origin. */
export function openProviderStep(
  store: Store,
  origin: string,
  kind: ProviderStepKind,
  account: Account,
  job: JobRecord | null = null,
): { token: string; url: string } {
  const token = randomUUID();
  store.providerSteps.set(token, { kind, accountId: account.id, jobId: job?.id ?? null, status: 'OPEN' });
  return { token, url: `${origin}${PROVIDER_PATH}/${token}` };
}

/** The address of the last open step of that kind for the job, or null: what the service handed out. */
export function openStepAddress(store: Store, origin: string, kind: ProviderStepKind, jobId: string | null) {
  let found: string | null = null;
  for (const [token, step] of store.providerSteps)
    if (step.kind === kind && step.jobId === jobId && step.status === 'OPEN') found = token;
  return found === null ? null : `${origin}${PROVIDER_PATH}/${found}`;
}

/** The step behind a page's token, or null for none. */
export function providerStep(store: Store, token: string): ProviderStep | null {
  return store.providerSteps.get(token) ?? null;
}

/** A new job of an account without a usable card waits on the posting hold the pricing sets. */
export function requireCardHold(store: Store, job: JobRecord): void {
  const amountCents = postingHoldCents(store.deskAdmin.pricing, job.budgetCents);
  store.cardHolds.set(job.id, { status: 'NEEDED', amountCents, lastFailure: null });
}

/** The job's card hold as its operator and the desk see it: only while one is needed. */
export function cardHoldView(store: Store, job: JobRecord, party: string | null) {
  const hold = store.cardHolds.get(job.id);
  if (!hold || hold.status !== 'NEEDED' || (party !== 'OPERATOR' && party !== 'ADMIN')) return null;
  return { needed: true, amountCents: hold.amountCents, lastFailure: hold.lastFailure };
}

/** True when the job's operator has a hold on their card for it (a saved card holds every job). */
export function cardHeld(store: Store, job: JobRecord): boolean {
  const hold = store.cardHolds.get(job.id);
  if (hold) return hold.status === 'HELD';
  return store.accountById(job.postedBy)?.cardOnFile === true;
}

function jobOf(store: Store, step: ProviderStep): JobRecord {
  const job = store.state.jobs.find((j) => j.id === step.jobId);
  if (!job) throw new HttpError(410, 'gone', 'The job of this page is gone.');
  return job;
}

/** Finishes an open step the way its page was left; a step is finished once. */
export function finishProviderStep(store: Store, token: string, outcome: ProviderOutcome): ProviderStep {
  const step = store.providerSteps.get(token);
  if (!step) throw new HttpError(404, 'not_found', 'There is no such page.');
  if (step.status !== 'OPEN') throw new HttpError(410, 'gone', 'This page was already used.');
  const account = store.accountById(step.accountId);
  if (!account) throw new HttpError(410, 'gone', 'The account of this page is gone.');
  const now = store.now();
  switch (step.kind) {
    case 'dashboard':
      throw new HttpError(405, 'invalid_request', 'There is nothing to finish on this page.');
    case 'card-hold': {
      const job = jobOf(store, step);
      const hold = store.cardHolds.get(job.id);
      if (!hold || hold.status !== 'NEEDED')
        throw new HttpError(410, 'gone', 'This job needs no hold any more.');
      if (outcome === 'complete') {
        saveCardFromProviderPage(
          account,
          { id: `card_${token.slice(0, 8)}`, ...PROVIDER_TEST_CARD, expYear: now.getUTCFullYear() + 3 },
          now,
        );
        hold.status = 'HELD';
        hold.lastFailure = null;
        alertMechanics(store, job);
      } else hold.lastFailure = CARD_HOLD_ABANDONED;
      break;
    }
    case 'pay': {
      const job = jobOf(store, step);
      const money = jobMoneyOf(store, job);
      if (money.checkout !== token) throw new HttpError(410, 'gone', 'This payment page has expired.');
      if (outcome === 'complete') markPaid(store, job);
      else money.checkout = null;
      break;
    }
    case 'add-card':
      if (outcome === 'complete')
        saveCardFromProviderPage(
          account,
          { id: `card_${token.slice(0, 8)}`, ...PROVIDER_TEST_CARD, expYear: now.getUTCFullYear() + 3 },
          now,
        );
      break;
    case 'payouts':
      if (outcome === 'complete' && account.mechanic) account.mechanic.payouts = 'ready';
      break;
    case 'identity':
      if (outcome === 'complete' && account.mechanic) account.mechanic.idVerification = 'VERIFIED';
      break;
  }
  step.status = outcome;
  return step;
}
