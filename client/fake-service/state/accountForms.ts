// The service's rules for the signed-out forms: an operator's sign-up, a mechanic's application and
// a password-reset request. Each gives the field errors of a form (member name → message); an
// empty map means the form may be taken.
import { airportByIdent } from './airports';
import type { MechanicApplicationRequest } from '../../src/core/api/records/account';
import { text, type FieldErrors, type Untrusted } from '../wire/checks';
import type { Store } from './model';

export const APPLICATION_RATINGS = ['Airframe', 'Powerplant'] as const;
export const SERVICE_RADIUS_MILES = [25, 50, 100, 150, 250, 500] as const;
/** Members of the application that the page sends empty; text when given. */
export const APPLICATION_SENT_EMPTY = [
  'iaExpiresAt',
  'insuranceCarrier',
  'insurancePolicyNumber',
  'insuranceExpiresAt',
  'insuranceNotes',
] as const;
const PASSWORD_MIN_LENGTH = 12;
const YEARS_MAX = 70;

export const EMAIL_INVALID = 'Enter a valid email.';
export const EMAIL_TAKEN = 'An account already uses this email. Sign in, or reset your password.';

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function emailError(store: Store, body: Record<string, unknown>): string | null {
  const email = text(body, 'email');
  if (!EMAIL.test(email)) return EMAIL_INVALID;
  return store.accountByEmail(email) ? EMAIL_TAKEN : null;
}

function passwordError(password: unknown): string | null {
  if (typeof password !== 'string' || password.length < PASSWORD_MIN_LENGTH)
    return `Use at least ${PASSWORD_MIN_LENGTH} characters.`;
  if (!/[^A-Za-z0-9\s]/.test(password)) return 'Include a symbol such as ! ? # or -.';
  return null;
}

/** Keeps the messages that are there. */
function fieldErrors(entries: Record<string, string | null>): FieldErrors {
  const details: FieldErrors = {};
  for (const [name, message] of Object.entries(entries)) if (message !== null) details[name] = message;
  return details;
}

export function signUpErrors(store: Store, body: Record<string, unknown>): FieldErrors {
  return fieldErrors({
    fullName: text(body, 'fullName') === '' ? 'Enter your first and last name.' : null,
    email: emailError(store, body),
    password: passwordError(body.password),
    deviceLabel: text(body, 'deviceLabel') === '' ? 'Required.' : null,
  });
}

/** The ratings text as its names; null when it names one that is not a rating. */
export function ratingsOf(value: string): string[] | null {
  const names = value
    .split(',')
    .map((name) => name.trim())
    .filter((name) => name !== '');
  const known = names.map((name) => APPLICATION_RATINGS.find((r) => r.toLowerCase() === name.toLowerCase()));
  return known.every((name) => name !== undefined) ? [...new Set(known)] : null;
}

/** "100 miles" as 100; null for anything but one of the offered distances. */
export function serviceRadiusOf(value: string): number | null {
  const found = /^(\d+) miles$/.exec(value.trim());
  const miles = found ? Number(found[1]) : NaN;
  return (SERVICE_RADIUS_MILES as readonly number[]).includes(miles) ? miles : null;
}

function yearsError(value: string): string | null {
  if (value === '') return 'Enter your years of experience.';
  const years = Number(value);
  return /^\d+$/.test(value) && years <= YEARS_MAX ? null : 'Enter a whole number of years, 0 or more.';
}

function ratingsError(value: string): string | null {
  const ratings = ratingsOf(value);
  if (ratings === null) return 'Ratings are Airframe and Powerplant.';
  return ratings.length === 0 ? 'Choose at least one rating.' : null;
}

function homeBaseError(value: string): string | null {
  if (value === '') return 'Enter your home base airport.';
  return airportByIdent(value) ? null : "We don't know that airport. Pick one from the list.";
}

export function applicationErrors(store: Store, body: Untrusted<MechanicApplicationRequest>): FieldErrors {
  return fieldErrors({
    fullName: text(body, 'fullName') === '' ? 'Enter your name as on your FAA certificate.' : null,
    phone:
      text(body, 'phone').replace(/\D/g, '').length < 10
        ? 'Enter a phone number dispatch can reach you on.'
        : null,
    email: emailError(store, body),
    password: passwordError(body.password),
    certificateNumber: /^[A-Za-z0-9-]{4,12}$/.test(text(body, 'certificateNumber'))
      ? null
      : 'Enter your A&P certificate number.',
    ratings: ratingsError(text(body, 'ratings')),
    homeBaseAirport: homeBaseError(text(body, 'homeBaseAirport')),
    serviceRadius:
      serviceRadiusOf(text(body, 'serviceRadius')) === null ? 'Choose how far you will travel.' : null,
    yearsExperience: yearsError(text(body, 'yearsExperience')),
    isIA: typeof body.isIA === 'boolean' ? null : 'Answer yes or no.',
    ...Object.fromEntries(
      APPLICATION_SENT_EMPTY.map((name) => [
        name,
        body[name] === undefined || typeof body[name] === 'string' ? null : 'Must be text.',
      ]),
    ),
    deviceLabel: text(body, 'deviceLabel') === '' ? 'Required.' : null,
  });
}

export function passwordResetErrors(body: Record<string, unknown>): FieldErrors {
  return fieldErrors({ email: EMAIL.test(text(body, 'email')) ? null : EMAIL_INVALID });
}
