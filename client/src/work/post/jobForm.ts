// The job form's state, its start values, the tick rules, the checks that run before a post and
// the body that is posted.
import type { Me } from '../../core/api/records/account';
import type { GeoPoint } from '../../core/api/records/board';
import type {
  Certification,
  JobPostFields,
  JobPostRequest,
  MaintenanceData,
} from '../../core/api/records/job';
import { validateWantedWindow } from '../../ui/jobs/wanted';
import type { PostContact } from './postContact';
import { coveredOperationOf, isSafetySensitive, SEAT_COUNT_TEXT, SUPERVISION_REQUIRED_TEXT } from './rules';
import type { AircraftRegistryRecord } from '../../core/api/records/lookups';

/** The form's state is the post's fields as typed. */
export type JobForm = JobPostFields;

export const ADDRESS_MAX_LENGTH = 200;
export const AIRPORT_CODE_PATTERN = /^[A-Z0-9][A-Z0-9-]{2,7}$/;
const REGISTRATION_PATTERN = /^[1-9][0-9A-Z]{0,4}$/;

export const FIX_FIELDS_TEXT = 'Some fields need fixing.';
export const OFFLINE_POST_TEXT =
  'No connection, so this has not been posted. Nothing is saved to send later: an AOG posted late is worse than one posted from another phone now.';
export const NOT_POSTED_TEXT = 'Something went wrong. It has not been posted.';
export const PASSED_DAY_TEXT = 'That day has passed. Choose today or a later day.';
export const LAST_BEFORE_FIRST_TEXT = 'The last day cannot be before the first day.';
export const REGISTRY_NOTE =
  'From the FAA aircraft registry. If it does not match the aircraft on the ramp, say what is actually there.';

/** The form as it opens: the user's name and e-mail, and the remembered phone and operator. */
export function startJobForm(me: Me | null, contact: PostContact): JobForm {
  return {
    tailNumber: '',
    airportCode: '',
    locationAddress: '',
    aircraftMakeModel: '',
    issueDescription: '',
    urgency: 'GROUNDED_NOW',
    certifications: [],
    requiresIA: false,
    part135: false,
    coveredOperation: 'PART_135',
    passengerSeats: '',
    operatorSupervises: false,
    emergencyMaintenance: false,
    workType: 'REPAIR',
    rampAccess: '',
    hangar: '',
    maintenanceData: [],
    wantedFrom: '',
    wantedTo: '',
    wantedSlot: 'ANY',
    matchMode: 'FIRST',
    budget: '',
    contactName: me?.user.fullName ?? '',
    contactPhone: contact.contactPhone,
    contactEmail: me?.user.email ?? '',
    operatorName: contact.operatorName,
    textUpdates: false,
  };
}

/** The airport code as it is looked up and sent. */
export const airportCodeOf = (text: string): string => text.trim().toUpperCase();

export const isAirportCode = (text: string): boolean => AIRPORT_CODE_PATTERN.test(airportCodeOf(text));

/** The registration without its "N", as the registry is asked for it; none when it cannot be one. */
export function normaliseTail(text: string): string | null {
  const registration = text.trim().toUpperCase().replace(/[\s-]/g, '').replace(/^N/, '');
  return REGISTRATION_PATTERN.test(registration) ? registration : null;
}

const present = (value: unknown): value is string | number =>
  (typeof value === 'string' && value.trim() !== '') || typeof value === 'number';

/** Make and model, then the year and the engine, joined by " · ". */
export function registryLine(record: AircraftRegistryRecord): string {
  const makeModel = [record.make, record.model].filter(present).join(' ');
  return [makeModel, record.year, record.engine].filter(present).map(String).join(' · ');
}

export function noMechanicsNearText(code: string): string {
  return `No mechanics have joined near ${code} yet. You can still post: our dispatch desk is told and can try to find one by phone. Until a mechanic is matched you can cancel at no cost, and the hold on your card comes off.`;
}

/** Ticking a certification adds it at the end; unticking removes it. */
export function tickCertification(list: readonly Certification[], value: Certification, on: boolean) {
  const without = list.filter((c) => c !== value);
  return on ? [...without, value] : without;
}

/** "None of these" stands alone; any other tick removes it. */
export function tickMaintenanceData(list: readonly MaintenanceData[], value: MaintenanceData, on: boolean) {
  if (!on) return list.filter((d) => d !== value);
  if (value === 'NONE') return ['NONE'] as MaintenanceData[];
  return [...list.filter((d) => d !== value && d !== 'NONE'), value];
}

export const hasBudget = (form: Pick<JobForm, 'budget'>): boolean => form.budget.trim() !== '';

/** The first rule a submit breaks, as the field and its message; null when the form may post. */
export function submitProblem(form: JobForm, today: string): { field: string; message: string } | null {
  const window = validateWantedWindow(form, today, { onDevice: true });
  if (!window.ok) return { field: window.field, message: window.message };
  if (form.part135 && coveredOperationOf(form) === 'PART_135' && form.passengerSeats === '') {
    return { field: 'passengerSeats', message: SEAT_COUNT_TEXT };
  }
  if (form.part135 && isSafetySensitive(form) && form.operatorSupervises !== true) {
    return { field: 'operatorSupervises', message: SUPERVISION_REQUIRED_TEXT };
  }
  return null;
}

/**
 * The post's body: every field as held (also those of hidden sections, which the service sorts
 * out itself), the tail and airport trimmed and upper-cased, and the pin when one was dropped.
 */
export function postBody(form: JobForm, pin: GeoPoint | null): JobPostRequest {
  return {
    ...form,
    tailNumber: form.tailNumber.trim().toUpperCase(),
    airportCode: airportCodeOf(form.airportCode),
    ...(pin ? { aircraftLat: pin.latitude, aircraftLng: pin.longitude } : {}),
  };
}

/** The device's local calendar date as YYYY-MM-DD. */
export function localIsoDate(now: Date = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
