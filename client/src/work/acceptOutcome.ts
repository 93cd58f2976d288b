// What an accept that failed tells the mechanic.
import { errorText } from '../core/api/apiError';
import type { MessageAnswer } from '../core/api/records/message';

/** An accept that failed for a reason other than the service's own answer. */
export const ACCEPT_FAILED_TEXT = 'That did not go through. Try again.';

/** The failure's words: the offline sentence, the service's message, or the plain retry line. */
export const acceptFailureText = (error: unknown, offlineText: string): string =>
  errorText(error, { offline: offlineText, fallback: ACCEPT_FAILED_TEXT });

/** The accept answer's message for the notice, when it carries one. */
export function acceptMessage(answer: MessageAnswer): string | null {
  return answer.message.trim() !== '' ? answer.message : null;
}
