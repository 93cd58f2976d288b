// What was offered and agreed on a job: the candidates' answers with their quotes (for jobs whose
// operator chooses), the quote the job was agreed on, the mechanic's asks for more money with the
// operator's answers, and whether the mechanic has rated the operator. Kept in the store
// (`Store.jobDeals`), made on first use and put back by the store's reset.
import type { QuoteBreakdown } from '../../src/core/api/records/job';
import { partyOf } from './jobLifecycle';
import { mechanicDesk } from './deskViews';
import { chargeAtRates } from './rules';
import { ratingLine } from './standing';
import type { Account, JobRecord } from './seed';
import type { AnswerRecord, JobDeal, PriceChangeRecord, Store } from './model';

/** The quote a mechanic offers unless they type another: their usual rate and call-out. */
export const QUOTE_DEFAULTS = { hourlyRateCents: 12_500, callOutCents: 15_000 };

/** The seeded job whose mechanic asked for more, waiting for the operator's answer. */
function seededPriceChanges(job: JobRecord): PriceChangeRecord[] {
  if (job.id !== 'job-asked-more') return [];
  return [
    {
      id: 'pc-seeded',
      status: 'PENDING',
      amountCents: 10_000,
      extraHoursTenths: 8,
      hourlyRateCents: 12_500,
      extraPartsCents: 0,
      nonReturnablePartsCents: 0,
      description: '0.8 h at $125/h',
      reason: 'The exhaust gasket crumbled when the muffler came off; it needs a new one.',
      decidedBy: null,
    },
  ];
}

export function dealOf(store: Store, job: JobRecord): JobDeal {
  let deal = store.jobDeals.get(job.id);
  if (!deal) {
    deal = { answers: [], agreedQuote: null, priceChanges: seededPriceChanges(job), operatorReview: null };
    store.jobDeals.set(job.id, deal);
  }
  return deal;
}

export function quoteCentsOf(quote: QuoteBreakdown): number {
  return Math.round((quote.hourlyRateCents * quote.hoursTenths) / 10) + quote.callOutCents + quote.partsCents;
}

/** "$1,250.50", or "$125" for whole dollars, as the service words amounts in its messages. */
export function moneyText(cents: number): string {
  const digits = cents % 100 === 0 ? 0 : 2;
  return `$${(cents / 100).toLocaleString('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits })}`;
}

/** "2.5 h at $125/h, $80 parts": the service's summary of a quote or an ask. */
export function quoteSummary(
  tenths: number,
  rateCents: number,
  partsCents: number,
  callOutCents = 0,
): string {
  const parts: string[] = [];
  if (tenths > 0) parts.push(`${tenths / 10} h at ${moneyText(rateCents)}/h`);
  if (callOutCents > 0) parts.push(`${moneyText(callOutCents)} call-out`);
  if (partsCents > 0) parts.push(`${moneyText(partsCents)} parts`);
  return parts.join(', ');
}

/** When the answer says the mechanic can be at the aircraft. */
export function arrivesBy(answer: AnswerRecord): string {
  return answer.arrivalAt ?? new Date(Date.parse(answer.at) + answer.etaMinutes * 60_000).toISOString();
}

function milesBetween(a: { latitude: number; longitude: number }, job: JobRecord): number {
  const miles = Math.hypot((a.latitude - job.lat) * 69, (a.longitude - job.lng) * 53);
  return Math.round(miles * 10) / 10;
}

function answerView(store: Store, job: JobRecord, answer: AnswerRecord) {
  const mechanic = store.accountById(answer.mechanicId);
  const quoteCents = quoteCentsOf(answer.breakdown);
  const base = mechanic?.mechanic?.homeBasePoint;
  return {
    mechanicId: answer.mechanicId,
    name: mechanic?.fullName ?? '',
    homeBase: mechanic?.mechanic?.homeBaseAirport ?? null,
    miles: base ? milesBetween(base, job) : null,
    isIA: mechanic ? mechanicDesk(store, mechanic).isIA : false,
    ...ratingLine(store, answer.mechanicId),
    arrivesBy: arrivesBy(answer),
    quoteCents,
    totalCents: chargeAtRates(job, quoteCents, answer.breakdown.partsCents).chargeCents,
    breakdown: { ...answer.breakdown },
    partsNonReturnableCents: answer.partsNonReturnableCents,
    note: answer.note,
  };
}

function ownAnswerView(answer: AnswerRecord) {
  return {
    etaMinutes: answer.etaMinutes,
    arrivalAt: answer.arrivalAt,
    breakdown: { ...answer.breakdown },
    quoteCents: quoteCentsOf(answer.breakdown),
    partsNonReturnableCents: answer.partsNonReturnableCents,
    note: answer.note,
    at: answer.at,
  };
}

/** The answers to a job, soonest arrival first, as its operator and the desk read them. */
export const answersOf = (store: Store, job: JobRecord) =>
  [...dealOf(store, job).answers]
    .sort((a, b) => Date.parse(arrivesBy(a)) - Date.parse(arrivesBy(b)))
    .map((a) => answerView(store, job, a));

/** The members of the job record that come from its deal, as the account sees them. */
export function dealView(store: Store, job: JobRecord, account: Account) {
  const deal = dealOf(store, job);
  const party = partyOf(job, account);
  const payer = party === 'OPERATOR' || party === 'ADMIN';
  const candidate = party === null && account.role === 'MECHANIC';
  const mine = candidate ? deal.answers.find((a) => a.mechanicId === account.id) : undefined;
  const answers = payer ? answersOf(store, job) : [];
  return {
    responses: answers,
    myResponse: mine ? ownAnswerView(mine) : null,
    quoteDefaults: candidate ? { ...QUOTE_DEFAULTS } : null,
    planned: job.urgency === 'SCHEDULING_AHEAD',
    agreedQuote: deal.agreedQuote && party !== null ? { breakdown: { ...deal.agreedQuote } } : null,
    priceChanges:
      party === null
        ? []
        : deal.priceChanges.map((c) => ({
            id: c.id,
            status: c.status,
            amountCents: c.amountCents,
            description: c.description,
            reason: c.reason,
            decidedBy: c.decidedBy,
            nonReturnablePartsCents: c.nonReturnablePartsCents,
          })),
    ratedOperator: party === 'MECHANIC' ? deal.operatorReview !== null : null,
  };
}
