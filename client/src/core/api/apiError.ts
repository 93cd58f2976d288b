/** The service's error code, carried as text; the client makes or tests the ones named here. */
export type ApiErrorCode =
  | 'offline'
  | 'timeout'
  | 'rate_limited'
  | 'human_check_required'
  | 'internal'
  | 'invalid_request'
  | 'forbidden'
  | 'not_found'
  | 'conflict'
  | (string & {});

export const CONTACT_DISPATCH_SUFFIX = 'If it keeps happening, contact dispatch: Settings, Help and FAQ.';
export const GENERIC_ERROR_TEXT = `Something went wrong. Try again. ${CONTACT_DISPATCH_SUFFIX}`;
export const OFFLINE_TEXT = 'No connection.';
const CLIENT_SIDE_TEXT = "That didn't work. Try again.";
const SERVER_SIDE_TEXT = 'Something went wrong on our side. Try again in a minute.';

/** The one error of every failed request. */
export class ApiError extends Error {
  readonly code: ApiErrorCode;
  readonly status: number;
  /** The service's own message, unchanged. */
  readonly detail: string | null;
  readonly details: unknown;

  constructor(
    code: ApiErrorCode,
    detail: string | null,
    status: number,
    details?: unknown,
    options?: { cause?: unknown },
  ) {
    super(madeHere(code) ? (detail ?? OFFLINE_TEXT) : friendlyMessage(detail, status), options);
    this.name = 'ApiError';
    this.code = code;
    this.status = status;
    this.detail = detail;
    this.details = details ?? null;
  }

  get retryable(): boolean {
    return madeHere(this.code) || this.code === 'rate_limited' || this.status >= 500;
  }
}

/** The failures the client makes itself when no answer came: its own words, already fit to show. */
function madeHere(code: ApiErrorCode): boolean {
  return code === 'offline' || code === 'timeout';
}

/**
 * Whether no answer came to a request (no connection, or none in time): a write that may wait in
 * the offline queue waits.
 */
export function noAnswerCame(error: unknown): error is ApiError {
  return error instanceof ApiError && madeHere(error.code);
}

const BRAND_WORDS =
  /\b(?:iPhone|iPad|iOS|iPadOS|macOS|eBay|FaceTime|YouTube|WhatsApp|PayPal|LinkedIn|TestFlight|GitHub|McDonald[A-Za-z']*)\b/g;

const TECHNICAL_PATTERNS: readonly RegExp[] = [
  /[`{}<>]/,
  /\b[a-z]+[A-Z][A-Za-z]*\b/, // camelCase
  /\b[A-Z][a-z]+[A-Z][a-z]+[A-Za-z]*\b/, // PascalCase with two or more humps
  /\b[a-z]+_[a-z_]*\b/, // snake_case
  /\bstatus \d{3}\b/,
  /\b\d{3} error\b/,
  /\b(?:null|undefined|NaN|JSON|HTTP|API|SQL|stack trace|exception|prisma|webhook|idempotency|payment ?intent|env var|env variable|environment var|environment variable)\b/i,
];

/** Whether a service message reads like something only a developer should see. */
export function looksTechnical(text: string): boolean {
  const rest = text.replace(BRAND_WORDS, ' ');
  return TECHNICAL_PATTERNS.some((pattern) => pattern.test(rest));
}

/** The text shown to the user for a failure of this status. */
export function friendlyMessage(detail: string | null | undefined, status: number): string {
  const text = (detail ?? '').trim();
  const readable = text !== '' && !looksTechnical(text);
  if (status >= 500) {
    const result = readable ? text : SERVER_SIDE_TEXT;
    return /dispatch/i.test(result) ? result : `${result} ${CONTACT_DISPATCH_SUFFIX}`;
  }
  return readable ? text : `${CLIENT_SIDE_TEXT} ${CONTACT_DISPATCH_SUFFIX}`;
}

/** The words a screen puts on a failed call's line, where they differ from the common ones. */
export interface ErrorWords {
  /** The screen's own sentence for no connection; without it, the error's own message. */
  offline?: string;
  /**
   * The screen's own sentence when the service did not answer in time; without it, the error's own
   * message, which says for a write that it may have gone through. Never "nothing was changed".
   */
  noAnswer?: string;
  /** The screen's own sentence when the service has no such thing (not found). */
  notFound?: string;
  /** The screen's own sentence for any other failure, in place of the service's message (a load). */
  failed?: string;
  /** The line for a failure that is no refusal of the service (a fault in the client). */
  fallback?: string;
  /** The service's message exactly as it came, unfiltered (the desk shows it to dispatch). */
  asSent?: boolean;
  /** Words put before the service's message or the common line ("Your jobs are not updating."). */
  lead?: string;
}

/** The one line a screen shows for a failed call. */
export function errorText(error: unknown, words: ErrorWords = {}): string {
  const led = (text: string) => (words.lead ? `${words.lead} ${text}` : text);
  if (!(error instanceof ApiError)) return words.failed ?? words.fallback ?? led(GENERIC_ERROR_TEXT);
  if (error.code === 'offline' && words.offline !== undefined) return words.offline;
  if (error.code === 'timeout') return words.noAnswer ?? error.message;
  if (error.code === 'not_found' && words.notFound !== undefined) return words.notFound;
  if (words.failed !== undefined) return words.failed;
  return led(words.asSent ? (error.detail ?? error.message) : error.message);
}

/** Whether a call failed for want of a connection. */
export const isOffline = (error: unknown): boolean => error instanceof ApiError && error.code === 'offline';

/**
 * Whether a call failed because the session ended (401): the frame has gone to the sign-in page,
 * so the screen says nothing of it.
 */
export const endedSession = (error: unknown): boolean => error instanceof ApiError && error.status === 401;

/**
 * The field messages of a refused form: the texts of the refusal's details, keyed by field (only
 * the named fields when `fields` is given). A human-check demand's details are a record of another
 * kind and give none.
 */
export function fieldErrors<K extends string = string>(
  error: unknown,
  fields?: readonly K[],
): Partial<Record<K, string>> {
  const found: Partial<Record<K, string>> = {};
  if (!(error instanceof ApiError) || error.code === 'human_check_required') return found;
  const details = error.details;
  if (typeof details !== 'object' || details === null || Array.isArray(details)) return found;
  for (const [name, message] of Object.entries(details as Record<string, unknown>)) {
    if (typeof message === 'string' && (!fields || fields.includes(name as K))) found[name as K] = message;
  }
  return found;
}

/** A refused form's field messages, keyed by field. */
export type FieldErrors = Record<string, string>;

/** What a refused form shows: its field messages, and one line. */
export interface Refusal {
  fields: FieldErrors;
  line: string | null;
}

/**
 * A refused form: the field messages of the refusal and, only when there are none, the failure's
 * line (`errorText` with the words); with field messages, the line is `withFields` (or none).
 */
export function refusal(error: unknown, words: ErrorWords & { withFields?: string } = {}): Refusal {
  const fields: FieldErrors = {};
  for (const [name, message] of Object.entries(fieldErrors(error))) if (message) fields[name] = message;
  if (Object.keys(fields).length > 0) return { fields, line: words.withFields ?? null };
  return { fields, line: errorText(error, words) };
}
