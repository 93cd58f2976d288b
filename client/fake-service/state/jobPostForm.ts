// The service's rules for a posted job form: the field errors of a post (member name → message),
// and the job record it makes. An empty map means the post may be taken.
import { randomUUID } from 'node:crypto';
import { airportByIdent, milesBetween } from './airports';
import type { JobPostRequest } from '../../src/core/api/records/job';
import { text, type FieldErrors, type Untrusted } from '../wire/checks';
import { serviceFeePct, type Pricing } from './rules';
import type { Account, JobRecord } from './seed';

export const ISSUE_MAX = 4000;
export const ADDRESS_MAX = 200;
export const BUDGET_MAX_DOLLARS = 100_000;
/** How far from its airport a pin may be dropped. */
export const PIN_MAX_MILES = 30;

type PostBody = Untrusted<JobPostRequest>;

const URGENCIES = ['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD'] as const;
const CERTIFICATIONS = ['Airframe', 'Powerplant', 'Avionics'];
const TAIL = /^N[1-9][0-9A-Z]{0,4}$/;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const ISO_DATE = /^\d{4}-\d{2}-\d{2}$/;
const DAY_MS = 86_400_000;

export const SEAT_COUNT_TEXT = 'Say how many passenger seats the aircraft has.';
export const SUPERVISION_TEXT =
  'This aircraft is maintained under your own program, so an outside mechanic can only work under your manual and supervision. Confirm that to post, or call our dispatch desk.';

/** The ratings a job needs as one line: "Airframe and Powerplant". */
export function certsLine(certifications: readonly string[]): string {
  if (certifications.length === 0) return 'Any certificated mechanic';
  if (certifications.length === 1) return certifications[0]!;
  return `${certifications.slice(0, -1).join(', ')} and ${certifications.at(-1)}`;
}

/** The tail as the registry writes it: capitals, without blanks or dashes, with its "N". */
export function tailOf(value: string): string {
  const tail = value.toUpperCase().replace(/[\s-]/g, '');
  return tail.startsWith('N') ? tail : `N${tail}`;
}

/** Midnight UTC of a real YYYY-MM-DD date; null for anything else. */
function dayMs(value: string): number | null {
  if (!ISO_DATE.test(value)) return null;
  const ms = Date.parse(`${value}T00:00:00Z`);
  return Number.isNaN(ms) || new Date(ms).toISOString().slice(0, 10) !== value ? null : ms;
}

/** The budget in cents: null for none, NaN for one that is not a usable amount. */
export function budgetCentsOf(value: unknown): number | null {
  const typed = typeof value === 'string' ? value.replace(/[$,\s]/g, '') : '';
  if (typed === '') return null;
  const dollars = Number(typed);
  return Number.isFinite(dollars) && dollars > 0 && dollars <= BUDGET_MAX_DOLLARS
    ? Math.round(dollars * 100)
    : NaN;
}

function pinOf(body: PostBody): { latitude: number; longitude: number } | null | 'bad' {
  const { aircraftLat: lat, aircraftLng: lng } = body;
  if (lat === undefined && lng === undefined) return null;
  if (typeof lat !== 'number' || typeof lng !== 'number' || Math.abs(lat) > 90 || Math.abs(lng) > 180)
    return 'bad';
  return { latitude: lat, longitude: lng };
}

function wantedErrors(body: PostBody, now: Date): FieldErrors {
  if (body.urgency !== 'SCHEDULING_AHEAD') return {};
  const from = text(body, 'wantedFrom');
  const to = text(body, 'wantedTo');
  if (!from && !to) return {};
  if (!from) return { wantedFrom: 'Choose the first day that works, or clear the last day.' };
  const fromMs = dayMs(from);
  if (fromMs === null) return { wantedFrom: 'Choose the first day from the calendar.' };
  // A day of slack for callers whose calendar is behind the service's.
  const todayMs = Date.parse(`${now.toISOString().slice(0, 10)}T00:00:00Z`);
  if (fromMs < todayMs - DAY_MS) return { wantedFrom: 'That day has passed. Choose today or a later day.' };
  if (!to) return {};
  const toMs = dayMs(to);
  if (toMs === null) return { wantedTo: 'Choose the last day from the calendar, or leave it empty.' };
  return toMs < fromMs ? { wantedTo: 'The last day cannot be before the first day.' } : {};
}

function coveredWorkErrors(body: PostBody): FieldErrors {
  if (body.part135 !== true) return {};
  const operation = ['PART_135', 'PART_121', 'AIR_TOUR'].includes(String(body.coveredOperation))
    ? String(body.coveredOperation)
    : 'PART_135';
  const seats = text(body, 'passengerSeats');
  if (operation === 'PART_135' && !['NINE_OR_FEWER', 'TEN_OR_MORE'].includes(seats))
    return { passengerSeats: SEAT_COUNT_TEXT };
  const sensitive = operation === 'PART_121' || (operation === 'PART_135' && seats === 'TEN_OR_MORE');
  return sensitive && body.operatorSupervises !== true ? { operatorSupervises: SUPERVISION_TEXT } : {};
}

export function jobPostErrors(body: PostBody, now: Date): FieldErrors {
  const details: FieldErrors = {};
  const put = (field: string, message: string | false) => {
    if (message !== false && !(field in details)) details[field] = message;
  };
  const typedTail = text(body, 'tailNumber');
  const tail = tailOf(typedTail);
  put(
    'tailNumber',
    !TAIL.test(tail) &&
      (typedTail === '' ? 'Enter the tail number.' : 'Enter a US tail number, like N172AB.'),
  );
  const airport = text(body, 'airportCode');
  put(
    'airportCode',
    !airportByIdent(airport) &&
      (airport === '' ? 'Choose the airport.' : "We don't know that airport. Pick one from the list."),
  );
  put('aircraftMakeModel', text(body, 'aircraftMakeModel') === '' && 'Say the make and model.');
  const issue = text(body, 'issueDescription');
  put('issueDescription', issue === '' && "Say what's wrong.");
  put('issueDescription', issue.length > ISSUE_MAX && 'Keep it under 4,000 characters.');
  put('urgency', !(URGENCIES as readonly unknown[]).includes(body.urgency) && 'Choose how soon.');
  for (const [name, message] of Object.entries(wantedErrors(body, now))) put(name, message);
  const certs = body.certifications;
  put(
    'certifications',
    (!Array.isArray(certs) || certs.some((c) => !CERTIFICATIONS.includes(String(c)))) &&
      'Choose from Airframe, Powerplant and Avionics.',
  );
  for (const [name, message] of Object.entries(coveredWorkErrors(body))) put(name, message);
  put('budget', Number.isNaN(budgetCentsOf(body.budget)) && 'Enter the budget in dollars, like 450.');
  put(
    'locationAddress',
    text(body, 'locationAddress').length > ADDRESS_MAX && 'Keep the address under 200 characters.',
  );
  const pin = pinOf(body);
  const field = airportByIdent(airport);
  put(
    'aircraftPin',
    (pin === 'bad' || (pin !== null && field !== undefined && milesBetween(pin, field) > PIN_MAX_MILES)) &&
      'Drop the pin on the aircraft at the airport you chose.',
  );
  put('contactName', text(body, 'contactName') === '' && 'Say who the mechanic should ask for.');
  put(
    'contactPhone',
    text(body, 'contactPhone').replace(/\D/g, '').length < 10 &&
      'Enter a phone number the mechanic can call.',
  );
  put('contactEmail', !EMAIL.test(text(body, 'contactEmail')) && 'Enter a valid email.');
  return details;
}

/** The job a taken post makes, open on the board of mechanics in range. */
export function postedJob(
  body: PostBody,
  account: Account,
  now: Date,
  mechanicBase: { latitude: number; longitude: number },
  pricing: Pricing,
): JobRecord {
  const airport = airportByIdent(text(body, 'airportCode'))!;
  const pin = pinOf(body);
  const point = pin && pin !== 'bad' ? pin : airport;
  const budgetCents = budgetCentsOf(body.budget);
  return {
    id: `job-${randomUUID().slice(0, 8)}`,
    tail: tailOf(text(body, 'tailNumber')),
    status: 'SUBMITTED',
    urgency: body.urgency as JobRecord['urgency'],
    // Without a budget nobody can accept at a price, so mechanics answer with theirs.
    matchMode: body.matchMode === 'CHOOSE' || budgetCents === null ? 'CHOOSE' : 'FIRST',
    airport: airport.ident,
    airportName: airport.name,
    aircraft: text(body, 'aircraftMakeModel'),
    issue: text(body, 'issueDescription'),
    postedAt: now.toISOString(),
    budgetCents,
    lat: point.latitude,
    lng: point.longitude,
    miles: Math.round(milesBetween(mechanicBase, airport) * 10) / 10,
    postedBy: account.id,
    mechanicId: null,
    messages: [],
    // What the operator ticked and typed comes back as it was given.
    certifications: CERTIFICATIONS.filter((c) => (body.certifications as unknown[]).includes(c)),
    requiresIA: body.requiresIA === true,
    contact: {
      name: text(body, 'contactName'),
      phone: text(body, 'contactPhone'),
      email: text(body, 'contactEmail'),
    },
    locationAddress: text(body, 'locationAddress') || null,
    serviceFeePct: serviceFeePct(pricing, text(body, 'aircraftMakeModel')),
  };
}
