// How long the client waits for each kind of exchange before it counts as no answer. Past its limit
// an exchange is cut off and fails with a code of its own (timeout, status 0), never as no
// connection: the request may have reached the service, so a write that got no answer may have gone
// through. Every error line shows its words, and the offline queue keeps a queued write for the next
// flush. The human check's own wait (a person solving it) is not part of any exchange.
import { ApiError } from './apiError';

/** The limits, in milliseconds: a read, a write, and a photo's upload to object storage. */
export const REQUEST_LIMITS_MS = {
  read: 20_000,
  write: 30_000,
  upload: 120_000,
} as const;

export type RequestKind = keyof typeof REQUEST_LIMITS_MS;

/** The limit of one exchange with the service, by its HTTP method. */
export function serviceLimitMs(method: string): number {
  return method.toUpperCase() === 'GET' ? REQUEST_LIMITS_MS.read : REQUEST_LIMITS_MS.write;
}

/** A read that reached its limit: nothing was changed, and asking again is safe. */
export const NO_ANSWER_READ_TEXT = 'The service did not answer in time. Try again.';
/** A write that reached its limit: the service may have carried it out. */
export const NO_ANSWER_WRITE_TEXT =
  'The service did not answer in time, so this may have gone through. Check what is shown now before you try again.';

/** The failure of an exchange by this HTTP method that reached its limit. */
export function noAnswer(method: string): ApiError {
  const read = method.toUpperCase() === 'GET';
  return new ApiError('timeout', read ? NO_ANSWER_READ_TEXT : NO_ANSWER_WRITE_TEXT, 0);
}
