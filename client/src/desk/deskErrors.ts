// The two error texts of every desk page: a page that did not load, and an action that did not
// go through.
import { ApiError, errorText, type ErrorWords } from '../core/api/apiError';

export const DESK_OFFLINE = 'No connection. The desk needs one: it is a live picture, not a saved one.';
export const DESK_NEEDS_TWO_STEP =
  'This account cannot open this page. Dispatch needs two-step sign-in turned on, under Account.';
export const ACTION_OFFLINE = 'No connection. Nothing was changed.';
export const ACTION_FAILED = 'That did not go through. Nothing was changed.';

/**
 * The text of a failed load, or null for a 401 (the session ended: the frame shows the sign-in page).
 * The service hides the desk from an account without two-step sign-in as not found.
 */
export function deskLoadError(
  error: unknown,
  what: string,
  needsTwoStep = DESK_NEEDS_TWO_STEP,
): string | null {
  if (error instanceof ApiError && error.status === 401) return null;
  return errorText(error, {
    offline: DESK_OFFLINE,
    notFound: needsTwoStep,
    failed: `${what} did not load. Come back to it to try again.`,
  });
}

/** The words of a failed desk action: dispatch reads the service's message as it was sent. */
export const DESK_ACTION_WORDS: ErrorWords = {
  offline: ACTION_OFFLINE,
  fallback: ACTION_FAILED,
  asSent: true,
};
