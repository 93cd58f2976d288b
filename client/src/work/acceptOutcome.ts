// What an accept that failed tells the mechanic.
import { ApiError } from '../core/api/apiError';

/** An accept that failed for a reason other than the service's own answer. */
export const ACCEPT_FAILED_TEXT = 'That did not go through. Try again.';

/** The failure's words: the offline sentence, the service's message, or the plain retry line. */
export function acceptFailureText(error: unknown, offlineText: string): string {
  if (!(error instanceof ApiError)) return ACCEPT_FAILED_TEXT;
  return error.code === 'offline' ? offlineText : error.message;
}

/** The accept answer's message for the notice, when it carries one. */
export function acceptMessage(answer: unknown): string | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const { message } = answer as { message?: unknown };
  return typeof message === 'string' && message.trim() !== '' ? message : null;
}
