// How long the client waits for each kind of exchange before it counts as no answer. Past its limit
// an exchange is cut off and fails as a lost connection does (code offline, status 0): every screen
// already shows that with its error line and "Try again", and the offline queue keeps a queued write
// for the next flush. The human check's own wait (a person solving it) is not part of any exchange.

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

/** The detail of a failure that reached its limit. */
export const NO_ANSWER_TEXT = 'The service did not answer in time.';
