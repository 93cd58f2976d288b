// The help page's methods: the help settings (support address and the figures the answers quote)
// and questions sent to the service's staff. The figures are the pricing record's.
import { randomUUID } from 'node:crypto';
import { record } from '../wire/checks';
import { data, HttpError, noContent } from '../wire/envelope';
import type { RouteGroup } from './router';
import { moneyText } from '../state/jobDeals';
import { ladderOf, processingText, type Pricing } from '../state/rules';

export const SUPPORT_EMAIL = 'support@quorvel.test';
export const QUESTION_MIN_LENGTH = 10;
export const QUESTION_MAX_LENGTH = 1000;

/** The figures the help answers quote, from the pricing record: the posting hold, card processing
 * and the ladder's thresholds. */
export function helpValues(pricing: Pricing) {
  const ladder = ladderOf(pricing);
  const rung = (level: string) => ladder.find((r) => r.level === level)!;
  return {
    holdPct: pricing.postingHoldPct,
    holdFlat: moneyText(pricing.postingHoldFlatCents),
    processing: processingText(pricing),
    provenJobs: rung('PROVEN').minJobs,
    provenStars: rung('PROVEN').minRating.toFixed(1),
    topRatedJobs: rung('TOP_RATED').minJobs,
    topRatedStars: rung('TOP_RATED').minRating.toFixed(1),
    eliteJobs: rung('ELITE').minJobs,
    eliteStars: rung('ELITE').minRating.toFixed(1),
  };
}

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export const helpRoutes: RouteGroup = {
  name: 'Help',
  define(on, store) {
    on('GET', '/help', () =>
      data({ supportEmail: SUPPORT_EMAIL, values: helpValues(store.deskAdmin.pricing) }),
    );

    on('POST', '/help/questions', (ctx) => {
      const body = record(ctx.body);
      const question = typeof body.question === 'string' ? body.question : '';
      if (question.trim().length < QUESTION_MIN_LENGTH) {
        throw new HttpError(400, 'invalid_request', 'Write at least 10 characters.', {
          question: 'Write at least 10 characters.',
        });
      }
      if (question.length > QUESTION_MAX_LENGTH) {
        throw new HttpError(400, 'invalid_request', 'Keep it under 1,000 characters.', {
          question: 'Keep it under 1,000 characters.',
        });
      }
      // A signed-in account is the sender; without one the question needs an address to answer.
      const signedIn = ctx.headers.authorization ? ctx.caller().account : null;
      const email = signedIn?.email ?? (typeof body.email === 'string' ? body.email.trim() : '');
      if (!EMAIL.test(email)) {
        throw new HttpError(400, 'invalid_request', 'Give an email address to answer.', {
          email: 'Give an email address to answer.',
        });
      }
      store.helpQuestions.push({
        id: randomUUID(),
        accountId: signedIn?.id ?? null,
        email,
        question,
        at: store.now().toISOString(),
      });
      return noContent;
    });
  },
};
