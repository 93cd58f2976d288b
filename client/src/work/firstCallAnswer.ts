// The answer of GET /me/first-calls as the card reads it: the jobs offered to this mechanic first,
// news of new jobs near them, and the length of a first call.
import type { FirstCallsAnswer, FirstCallOffer, JobNews } from '../core/api/records/board';

export interface FirstCallLists {
  offers: FirstCallOffer[];
  /** The full length of a first call; 0 when the answer says nothing. */
  seconds: number;
  news: JobNews[];
}

/** The answer with its defaults: absent news is none, an absent or unusable length 0. */
export function readFirstCalls(answer: FirstCallsAnswer): FirstCallLists {
  const seconds = answer.seconds;
  return {
    offers: answer.offers,
    seconds: typeof seconds === 'number' && Number.isFinite(seconds) ? seconds : 0,
    news: answer.news ?? [],
  };
}
