// What an accept that failed tells the mechanic.
import { errorText } from '../core/api/apiError';

/** An accept that failed for a reason other than the service's own answer. */
export const ACCEPT_FAILED_TEXT = 'That did not go through. Try again.';

/** The failure's words: the offline sentence, the service's message, or the plain retry line. */
export const acceptFailureText = (error: unknown, offlineText: string): string =>
  errorText(error, { offline: offlineText, fallback: ACCEPT_FAILED_TEXT });

/** The accept answer's message for the notice, when it carries one. */
export function acceptMessage(answer: unknown): string | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const { message } = answer as { message?: unknown };
  return typeof message === 'string' && message.trim() !== '' ? message : null;
}
