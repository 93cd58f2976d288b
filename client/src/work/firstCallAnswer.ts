// The answer of GET /me/first-calls: the jobs offered to this mechanic first, and news of new
// jobs near them.
import type { MatchMode } from '../core/api/records/job';

export interface FirstCallOffer {
  id: string;
  /** When this mechanic's first call ends. */
  until: string;
  tail: string;
  airport: string;
  aircraft: string;
  issue: string;
  budgetCents: number | null;
}

export interface JobNews {
  id: string;
  matchMode: MatchMode;
  /** While another mechanic's first call on it runs, its end; else null. */
  heldUntil: string | null;
  /** Null when the service gives no distance; 0 at the mechanic's home base. */
  miles: number | null;
  wantedLine?: string | null;
  tail: string;
  airport: string;
  aircraft: string;
  issue: string;
  budgetCents: number | null;
}

export interface FirstCallsAnswer {
  offers: FirstCallOffer[];
  /** The full length of a first call; 0 or less says nothing. */
  seconds: number;
  news: JobNews[];
}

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
