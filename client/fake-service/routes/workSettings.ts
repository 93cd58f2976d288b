// The mechanic's work settings: duty, job alert preferences with quiet hours, the airport they
// work from and the airports near them, the work they take, covered-work eligibility, ratings and
// liability insurance.
import { AIRPORTS, airportByIdent, milesBetween } from '../state/airports';
import { record, refuseFields, text, type FieldErrors } from '../http/checks';
import { data, HttpError } from '../http/envelope';
import {
  mechanicSettings,
  type InsuranceFields,
  type MechanicSettings,
  type QuietHoursRecord,
} from '../state/mechanicSettings';
import type { RouteGroup } from '../http/router';
import { heldRatings, type HeldRatings } from '../state/qualifications';
import type { Account } from '../state/seed';
import type { Store } from '../state/store';

type MechanicRecord = NonNullable<Account['mechanic']>;

export const PREFS_NOTE =
  'Quiet hours hold back alerts about work that can wait. An aircraft grounded now still reaches you.';
export const NEARBY_MILES = 50;
export const RATINGS_MAX_NOTE = 500;

export const AIRCRAFT_CLASSES = [
  { id: 'PISTON_SINGLE', label: 'Single-engine piston' },
  { id: 'PISTON_TWIN', label: 'Twin piston' },
  { id: 'TURBOPROP', label: 'Turboprop' },
  { id: 'JET', label: 'Jet' },
  { id: 'HELICOPTER', label: 'Helicopter' },
] as const;

const COVERED_WORK_CHOICES = {
  question: 'Are you in an FAA drug and alcohol testing program?',
  eligible: {
    label: 'Yes, I am in a testing program',
    means: 'You are offered Part 135, Part 121 and air tour jobs.',
  },
  notEligible: {
    label: 'No, not in a program',
    means: 'You are offered those jobs only as emergency maintenance.',
  },
};

/** The caller's mechanic record; 404 when the account is not a mechanic's (nothing set up). */
function mechanicOf(account: Account): MechanicRecord {
  if (!account.mechanic) throw new HttpError(404, 'not_found', 'This account has no mechanic record.');
  return account.mechanic;
}

function isZone(value: unknown): value is string {
  if (typeof value !== 'string' || value === '') return false;
  try {
    new Intl.DateTimeFormat('en-US', { timeZone: value });
    return true;
  } catch {
    return false;
  }
}

const isHour = (value: unknown): value is number =>
  Number.isInteger(value) && Number(value) >= 0 && Number(value) <= 23;

function readQuietHours(value: unknown): QuietHoursRecord | null {
  if (value === null) return null;
  const quiet = record(value);
  const errors: FieldErrors = {};
  if (!isHour(quiet.start) || !isHour(quiet.end))
    errors.quietHours = 'Choose an hour from 0 to 23 for each end.';
  else if (quiet.start === quiet.end)
    errors.quietHours = 'Quiet hours need to start and end at different hours.';
  else if (!isZone(quiet.timeZone)) errors.quietHours = 'That is not a time zone we know.';
  refuseFields(errors);
  return { start: Number(quiet.start), end: Number(quiet.end), timeZone: String(quiet.timeZone) };
}

const prefsView = (settings: MechanicSettings) => ({
  notify: settings.notify,
  quietHours: settings.quietHours,
  note: PREFS_NOTE,
});

function workingFromView(mechanic: MechanicRecord) {
  const from = mechanic.workingFromAirport;
  return {
    title: 'Where you get jobs',
    line: from ? `Working from ${from}` : `At your home base, ${mechanic.homeBaseAirport}`,
    note: from
      ? `Job alerts are measured from ${from} until you go back to ${mechanic.homeBaseAirport}.`
      : 'Working away for a while? Get jobs around the airport you are at instead.',
    workingFrom: from,
    homeBase: mechanic.homeBaseAirport,
    alertsAround: mechanic.alertBaseAirport,
  };
}

function moveWorkingFrom(mechanic: MechanicRecord, ident: unknown): void {
  if (ident !== null && typeof ident !== 'string')
    throw new HttpError(400, 'invalid_request', 'Name an airport, or none for your home base.');
  const airport = ident === null ? airportByIdent(mechanic.homeBaseAirport) : airportByIdent(ident);
  if (!airport) refuseFields({ airport: 'Choose an airport we know, like KAPA.' });
  const home = airport!.ident === mechanic.homeBaseAirport;
  mechanic.workingFromAirport = home ? null : airport!.ident;
  mechanic.alertBaseAirport = airport!.ident;
  mechanic.alertBasePoint = { latitude: airport!.latitude, longitude: airport!.longitude };
}

function nearestAirports(near: string) {
  const [lat, lng] = near.split(',').map(Number);
  if (!Number.isFinite(lat) || !Number.isFinite(lng) || near.split(',').length !== 2)
    throw new HttpError(400, 'invalid_request', 'Give the place as latitude,longitude.');
  const here = { latitude: lat!, longitude: lng! };
  return AIRPORTS.map((a) => ({ ident: a.ident, name: a.name, miles: Math.round(milesBetween(here, a)) }))
    .filter((a) => a.miles <= NEARBY_MILES)
    .sort((a, b) => a.miles - b.miles)
    .slice(0, 3);
}

function choicesSummary(settings: MechanicSettings): string {
  const kinds = settings.classes.length
    ? AIRCRAFT_CLASSES.filter((c) => settings.classes.includes(c.id))
        .map((c) => c.label)
        .join(', ')
    : 'Every kind of aircraft';
  const makes = settings.makes.length ? settings.makes.join(', ') : 'every make';
  return `${kinds}; ${makes}${settings.avionicsOnly ? '; avionics work only' : ''}.`;
}

const workView = (settings: MechanicSettings) => ({
  classes: settings.classes,
  makes: settings.makes,
  avionicsOnly: settings.avionicsOnly,
  note: 'The board shows the work you choose first. Jobs outside it still reach you when nobody else can take them.',
  summary: choicesSummary(settings),
  options: { classes: AIRCRAFT_CLASSES },
});

function readMakes(value: unknown, errors: FieldErrors): string[] {
  if (!Array.isArray(value) || value.some((m) => typeof m !== 'string')) {
    errors.makes = 'List the makes as text.';
    return [];
  }
  const makes = value.map((m: string) => m.trim()).filter((m) => m !== '');
  if (makes.length > 12) errors.makes = 'Name at most 12 makes, or leave it empty for every make.';
  else if (makes.some((m) => m.length > 40)) errors.makes = 'Each make can be at most 40 characters.';
  return makes;
}

function updateWork(settings: MechanicSettings, body: Record<string, unknown>): void {
  const errors: FieldErrors = {};
  const known = new Set<string>(AIRCRAFT_CLASSES.map((c) => c.id));
  const classes = body.classes;
  if (!Array.isArray(classes) || classes.some((c) => typeof c !== 'string' || !known.has(c)))
    errors.classes = 'Choose from the kinds of aircraft listed.';
  const makes = readMakes(body.makes, errors);
  if (typeof body.avionicsOnly !== 'boolean')
    throw new HttpError(400, 'invalid_request', 'Say whether you take avionics work only.');
  refuseFields(errors);
  settings.classes = [...new Set(classes as string[])];
  settings.makes = makes;
  settings.avionicsOnly = body.avionicsOnly;
}

function coveredWorkView(settings: MechanicSettings) {
  return {
    inProgram: settings.inProgram,
    choices: COVERED_WORK_CHOICES,
    label: 'I am in an FAA drug and alcohol testing program',
    notes: [
      'Operators flying under Part 135 or Part 121, and air tour operators, may only use mechanics in a testing program, except for emergency maintenance.',
      'Dispatch may ask for proof of your program.',
    ],
  };
}

function ratingsView(settings: MechanicSettings, onFile: HeldRatings) {
  return {
    onFile,
    asked: settings.asked,
    note: 'Dispatch checks a change against the FAA airmen registry before it shows on your profile.',
    maxNote: RATINGS_MAX_NOTE,
  };
}

function askForRatings(settings: MechanicSettings, onFile: HeldRatings, body: Record<string, unknown>): void {
  const flags = ['airframe', 'powerplant', 'ia'] as const;
  if (flags.some((f) => typeof body[f] !== 'boolean'))
    throw new HttpError(400, 'invalid_request', 'Say which ratings you hold.');
  const [airframe, powerplant, ia] = flags.map((f) => body[f] === true) as [boolean, boolean, boolean];
  const note = typeof body.note === 'string' ? body.note.trim() : '';
  if (note.length > RATINGS_MAX_NOTE)
    refuseFields({ note: `Keep the note to ${RATINGS_MAX_NOTE} characters.` });
  if (ia && !(airframe && powerplant))
    throw new HttpError(
      400,
      'invalid_request',
      'An Inspection Authorization needs both Airframe and Powerplant.',
    );
  if (airframe === onFile.airframe && powerplant === onFile.powerplant && ia === onFile.ia)
    throw new HttpError(400, 'invalid_request', 'That is what is on file already.');
  settings.asked = { airframe, powerplant, ia, note };
}

const DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

function isCalendarDate(value: string): boolean {
  const found = DATE.exec(value);
  if (!found) return false;
  const date = new Date(Date.UTC(Number(found[1]), Number(found[2]) - 1, Number(found[3])));
  return date.toISOString().slice(0, 10) === value;
}

function insuranceView(fields: InsuranceFields | null, today: string) {
  if (!fields) return null;
  const status = !fields.expiresOn ? 'NOT_RECORDED' : fields.expiresOn < today ? 'EXPIRED' : 'COVERED';
  return {
    status,
    carrier: fields.carrier || null,
    policyNumber: fields.policyNumber || null,
    expiresOn: fields.expiresOn || null,
    notes: fields.notes || null,
  };
}

function readInsurance(body: Record<string, unknown>, today: string): InsuranceFields | null {
  const fields: InsuranceFields = {
    carrier: text(body, 'insuranceCarrier'),
    policyNumber: text(body, 'insurancePolicyNumber'),
    expiresOn: text(body, 'insuranceExpiresAt'),
    notes: text(body, 'insuranceNotes'),
  };
  const errors: FieldErrors = {};
  if (fields.carrier.length > 100) errors.insuranceCarrier = 'Keep the carrier to 100 characters.';
  if (!fields.carrier && (fields.policyNumber || fields.expiresOn))
    errors.insuranceCarrier = 'Name the carrier of this policy.';
  if (fields.policyNumber.length > 60)
    errors.insurancePolicyNumber = 'Keep the policy number to 60 characters.';
  if (fields.expiresOn && !isCalendarDate(fields.expiresOn))
    errors.insuranceExpiresAt = 'Enter the date as year, month and day.';
  else if (fields.expiresOn && fields.expiresOn < today)
    errors.insuranceExpiresAt = 'That date has passed. Enter the date the renewed policy runs to.';
  if (fields.notes.length > 500) errors.insuranceNotes = 'Keep the notes to 500 characters.';
  refuseFields(errors);
  const anything = fields.carrier || fields.policyNumber || fields.expiresOn || fields.notes;
  return anything ? fields : null;
}

const todayOf = (store: Store): string => store.now().toISOString().slice(0, 10);

export const workSettingsRoutes: RouteGroup = {
  name: "The mechanic's work settings",
  define(on, store) {
    const mine = (account: Account) => {
      mechanicOf(account);
      return mechanicSettings(account, store.now());
    };

    on('PUT', '/me/availability', (ctx) => {
      const mechanic = mechanicOf(ctx.caller().account);
      const body = record(ctx.body);
      if (typeof body.available !== 'boolean')
        throw new HttpError(400, 'invalid_request', 'Say whether you are available.');
      if (body.available && mechanic.isSuspended)
        throw new HttpError(403, 'MECHANIC_SUSPENDED', 'Your account is suspended. Contact dispatch.');
      mechanic.isAvailable = body.available;
      return data({ isAvailable: mechanic.isAvailable });
    });

    on('GET', '/me/notifications', (ctx) => data(prefsView(mine(ctx.caller().account))));

    on('PUT', '/me/notifications', (ctx) => {
      const settings = mine(ctx.caller().account);
      const body = record(ctx.body);
      if (typeof body.notify !== 'boolean')
        throw new HttpError(400, 'invalid_request', 'Say whether to e-mail you about new jobs.');
      const quietHours = readQuietHours(body.quietHours ?? null);
      settings.notify = body.notify;
      settings.quietHours = quietHours;
      return data(prefsView(settings));
    });

    on('GET', '/me/working-from', (ctx) => {
      const mechanic = mechanicOf(ctx.caller().account);
      const near = ctx.query.get('near');
      return data(near === null ? workingFromView(mechanic) : { nearest: nearestAirports(near) });
    });

    on('PUT', '/me/working-from', (ctx) => {
      const mechanic = mechanicOf(ctx.caller().account);
      moveWorkingFrom(mechanic, record(ctx.body).airport);
      return data(workingFromView(mechanic));
    });

    on('GET', '/me/work', (ctx) => data(workView(mine(ctx.caller().account))));

    on('PUT', '/me/work', (ctx) => {
      const settings = mine(ctx.caller().account);
      updateWork(settings, record(ctx.body));
      return data(workView(settings));
    });

    const askedAboutCoveredWork = (account: Account) => {
      const settings = mine(account);
      if (settings.inProgram === null)
        throw new HttpError(404, 'not_found', 'Covered work is not asked about for this account.');
      return settings;
    };

    on('GET', '/me/part-135', (ctx) => data(coveredWorkView(askedAboutCoveredWork(ctx.caller().account))));

    on('PUT', '/me/part-135', (ctx) => {
      const settings = askedAboutCoveredWork(ctx.caller().account);
      const body = record(ctx.body);
      if (typeof body.inProgram !== 'boolean')
        throw new HttpError(400, 'invalid_request', 'Say whether you are in a testing program.');
      settings.inProgram = body.inProgram;
      return data(coveredWorkView(settings));
    });

    on('GET', '/me/ratings', (ctx) => {
      const account = ctx.caller().account;
      return data(ratingsView(mine(account), heldRatings(store, account)));
    });

    on('POST', '/me/ratings', (ctx) => {
      const account = ctx.caller().account;
      const settings = mine(account);
      const onFile = heldRatings(store, account);
      askForRatings(settings, onFile, record(ctx.body));
      return data(ratingsView(settings, onFile));
    });

    on('GET', '/me/insurance', (ctx) =>
      data({ insurance: insuranceView(mine(ctx.caller().account).insurance, todayOf(store)) }),
    );

    on('PUT', '/me/insurance', (ctx) => {
      const settings = mine(ctx.caller().account);
      settings.insurance = readInsurance(record(ctx.body), todayOf(store));
      return data({ insurance: insuranceView(settings.insurance, todayOf(store)) });
    });
  },
};
