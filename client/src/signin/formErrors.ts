// How the signed-out pages turn a failure into field messages and one error line.
import { ApiError, GENERIC_ERROR_TEXT } from '../core/api/apiError';

export type FieldErrors = Record<string, string>;

export interface FormErrorState {
  fields: FieldErrors;
  line: string | null;
}

export const CREATING_ACCOUNT_OFFLINE = 'No connection. Creating an account needs one.';

/**
 * The field messages of a refusal. They count only when `details` is a map of texts and the error is
 * no human-check demand, whose details are a record of another kind.
 */
export function fieldErrorsOf(error: ApiError): FieldErrors | null {
  if (error.code === 'human_check_required') return null;
  const details: unknown = error.details;
  if (details === null || typeof details !== 'object' || Array.isArray(details)) return null;
  const entries = Object.entries(details as Record<string, unknown>);
  if (entries.length === 0 || !entries.every(([, message]) => typeof message === 'string')) return null;
  return Object.fromEntries(entries) as FieldErrors;
}

/** The sign-up pages' error state: field messages, and a line only when there are none. */
export function signUpErrorState(error: unknown): FormErrorState {
  if (error instanceof ApiError) {
    if (error.code === 'offline') return { fields: {}, line: CREATING_ACCOUNT_OFFLINE };
    const fields = fieldErrorsOf(error);
    return fields ? { fields, line: null } : { fields: {}, line: error.message };
  }
  return { fields: {}, line: GENERIC_ERROR_TEXT };
}

/** An error line with the screen's own offline sentence. */
export function errorLine(error: unknown, offlineText: string): string {
  if (error instanceof ApiError) return error.code === 'offline' ? offlineText : error.message;
  return GENERIC_ERROR_TEXT;
}
