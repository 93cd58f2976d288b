// How the signed-out pages turn a failure into field messages and one error line.
import { refusal, type Refusal } from '../core/api/apiError';

export type FormErrorState = Refusal;

export const CREATING_ACCOUNT_OFFLINE = 'No connection. Creating an account needs one.';

/** The sign-up pages' error state: field messages, and a line only when there are none. */
export const signUpErrorState = (error: unknown): FormErrorState =>
  refusal(error, { offline: CREATING_ACCOUNT_OFFLINE });
