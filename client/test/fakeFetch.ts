import type { FetchFn } from '../src/core/api/apiClient';

export interface RecordedRequest {
  url: string;
  method: string;
  /** Header names and values in the order they were set. */
  headers: [string, string][];
  body: string | undefined;
}

export type FakeAnswer = Response | 'offline';
export type FakeHandler = (request: RecordedRequest) => FakeAnswer | Promise<FakeAnswer>;

export function jsonResponse(status: number, body: unknown): Response {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
}

export function dataResponse(data: unknown, extra: Record<string, unknown> = {}, status = 200): Response {
  return jsonResponse(status, { data, ...extra });
}

export function errorResponse(status: number, code: string, message?: string, details?: unknown): Response {
  return jsonResponse(status, { error: { code, message, details } });
}

/**
 * A fetch that records every request and answers from the handler ({data: null} by default);
 * "offline" makes it throw as the page's fetch does without a connection.
 */
export function fakeFetch(handler: FakeHandler = () => dataResponse(null)) {
  const calls: RecordedRequest[] = [];
  const fetch: FetchFn = async (input, init) => {
    const headers = Object.entries((init.headers ?? {}) as Record<string, string>);
    const request: RecordedRequest = {
      url: input,
      method: init.method ?? 'GET',
      headers,
      body: typeof init.body === 'string' ? init.body : undefined,
    };
    calls.push(request);
    const answer = await handler(request);
    if (answer === 'offline') throw new TypeError('Failed to fetch');
    return answer;
  };
  return { fetch, calls };
}

/** Answers one after another from the list; the last answer repeats. */
export function answersInTurn(...answers: (() => FakeAnswer)[]): FakeHandler {
  let next = 0;
  return () => answers[Math.min(next++, answers.length - 1)]();
}
