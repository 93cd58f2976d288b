// How the signed-out pages turn a failure into field messages and one error line.
import { ApiError, fieldErrors, GENERIC_ERROR_TEXT } from '../core/api/apiError';

export type FieldErrors = Record<string, string>;

export interface FormErrorState {
  fields: FieldErrors;
  line: string | null;
}

export const CREATING_ACCOUNT_OFFLINE = 'No connection. Creating an account needs one.';

/** The sign-up pages' error state: field messages, and a line only when there are none. */
export function signUpErrorState(error: unknown): FormErrorState {
  if (error instanceof ApiError) {
    if (error.code === 'offline') return { fields: {}, line: CREATING_ACCOUNT_OFFLINE };
    const fields = fieldErrors(error) as FieldErrors;
    return Object.keys(fields).length ? { fields, line: null } : { fields: {}, line: error.message };
  }
  return { fields: {}, line: GENERIC_ERROR_TEXT };
}
