// A refused form's messages for the fields a section has, read from the refusal's details.
import { ApiError } from '../../core/api/apiError';

export function fieldErrorsOf<K extends string>(
  error: unknown,
  fields: readonly K[],
): Partial<Record<K, string>> {
  const errors: Partial<Record<K, string>> = {};
  const details = error instanceof ApiError ? error.details : null;
  if (typeof details !== 'object' || details === null) return errors;
  for (const field of fields) {
    const message = (details as Record<string, unknown>)[field];
    if (typeof message === 'string') errors[field] = message;
  }
  return errors;
}

export const hasErrors = (errors: Partial<Record<string, string>>): boolean => Object.keys(errors).length > 0;
