// Checks of a request's body, refusing with 400 invalid_request and, for a form, the field errors
// as `details`: a map from the member's name to the message shown under its field.
import { HttpError } from './envelope';

export const FIELDS_NEED_ATTENTION = 'Some fields need attention.';

export type FieldErrors = Record<string, string>;

export function record(value: unknown): Record<string, unknown> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    throw new HttpError(400, 'invalid_request', 'The request body must be a JSON object.');
  }
  return value as Record<string, unknown>;
}

type MemberOf<T> = T extends unknown ? keyof T : never;

/**
 * A request's body as it came: the members its request record names (of any of its forms), none
 * of them checked yet. Reading a member the record does not name does not compile.
 */
export type Untrusted<T> = { readonly [K in MemberOf<T>]?: unknown };

/** The body of a request of record `T`, each member still to be checked; 400 when not an object. */
export const requestBody = <T>(value: unknown): Untrusted<T> => record(value);

/** The member as trimmed text; empty when it is missing or not text. */
export function text<K extends PropertyKey>(body: { readonly [P in K]?: unknown }, name: NoInfer<K>): string {
  const value = body[name];
  return typeof value === 'string' ? value.trim() : '';
}

/** Refuses the form when any field has an error. */
export function refuseFields(details: FieldErrors): void {
  if (Object.keys(details).length)
    throw new HttpError(400, 'invalid_request', FIELDS_NEED_ATTENTION, details);
}

/** "Required." for each named member that is missing or blank. */
export function missingText(body: Record<string, unknown>, ...names: string[]): FieldErrors {
  const details: FieldErrors = {};
  for (const name of names) if (text(body, name) === '') details[name] = 'Required.';
  return details;
}

export function requireText(body: Record<string, unknown>, ...names: string[]): void {
  refuseFields(missingText(body, ...names));
}

/**
 * A desk's switch with a reason (freeze a job, suspend a mechanic): `on` must be a boolean, asked
 * for by `whether`; turning it on needs a reason, refused under its field with `why`.
 */
export function switchWithReason(
  body: Record<string, unknown>,
  on: string,
  words: { whether: string; why: string },
): { on: true; reason: string } | { on: false } {
  const value = body[on];
  if (typeof value !== 'boolean') throw new HttpError(400, 'invalid_request', words.whether);
  if (!value) return { on: false };
  const reason = text(body, 'reason');
  if (reason === '') refuseFields({ reason: words.why });
  return { on: true, reason };
}
