// What an accept that failed tells the mechanic.
import { ApiError } from '../core/api/apiError';
import type { MessageAnswer } from '../core/api/records/message';

/** An accept that failed for a reason other than the service's own answer. */
export const ACCEPT_FAILED_TEXT = 'That did not go through. Try again.';

/** The failure's words: the offline sentence, the service's message, or the plain retry line. */
export function acceptFailureText(error: unknown, offlineText: string): string {
  if (!(error instanceof ApiError)) return ACCEPT_FAILED_TEXT;
  return error.code === 'offline' ? offlineText : error.message;
}

/** The accept answer's message for the notice, when it carries one. */
export function acceptMessage(answer: MessageAnswer): string | null {
  return answer.message.trim() !== '' ? answer.message : null;
}
