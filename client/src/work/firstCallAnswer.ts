// The answer of GET /me/first-calls: the jobs offered to this mechanic first, and news of new
// jobs near them.
import type { FirstCallsAnswer, FirstCallOffer, JobNews } from '../core/api/records/board';

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const listOf = <T>(value: unknown): T[] =>
  Array.isArray(value) ? (value.filter((item) => isRecord(item) && typeof item.id === 'string') as T[]) : [];

/** Reads the answer; missing lists are empty and a missing length is 0. */
export function readFirstCalls(answer: unknown): FirstCallsAnswer {
  const body = isRecord(answer) ? answer : {};
  const seconds = typeof body.seconds === 'number' && Number.isFinite(body.seconds) ? body.seconds : 0;
  return { offers: listOf<FirstCallOffer>(body.offers), seconds, news: listOf<JobNews>(body.news) };
}
