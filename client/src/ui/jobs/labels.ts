// The words every screen shows for a job's enumerations, and the fixed texts that go with them.
import type {
  Certification,
  IncidentCategory,
  IncidentStatus,
  InspectionType,
  JobStatus,
  PriceChangeStatus,
  TimelineEventCode,
  Urgency,
  WantedSlot,
} from '../../core/api/records/job';

export const JOB_STATUS_LABELS: Record<JobStatus, string> = {
  SUBMITTED: 'Submitted',
  MATCHED: 'Matched',
  EN_ROUTE: 'En route',
  IN_PROGRESS: 'In progress',
  COMPLETE: 'Complete',
  CANCELLED: 'Cancelled',
};

export const TIMELINE_EVENT_LABELS: Record<TimelineEventCode, string> = {
  PRICE: 'Price change',
  BLOCKED: 'Blocked',
  CARD_HELD: 'Card hold',
  PAID: 'Payment',
  UNPAID: 'Payment',
  REFUNDED: 'Refund',
};

export const URGENCIES: readonly Urgency[] = ['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD'];

export const URGENCY_LABELS: Record<Urgency, string> = {
  GROUNDED_NOW: 'Grounded now',
  WITHIN_24H: 'Within 24 hours',
  SCHEDULING_AHEAD: 'Scheduling ahead',
};

export const URGENCY_DESCRIPTIONS: Record<Urgency, string> = {
  GROUNDED_NOW: 'AOG. The aircraft cannot move.',
  WITHIN_24H: 'Flying tomorrow, needs looking at today.',
  SCHEDULING_AHEAD: 'An annual, a 100-hour, planned work. You pick the days.',
};

export const PRICE_CHANGE_STATUS_LABELS: Partial<Record<PriceChangeStatus, string>> = {
  APPROVED: 'Approved',
  DECLINED: 'Declined',
  WITHDRAWN: 'Taken back',
};

export const WANTED_SLOTS: readonly WantedSlot[] = ['ANY', 'MORNING', 'AFTERNOON'];

export const WANTED_SLOT_LABELS: Record<WantedSlot, string> = {
  ANY: 'Any time of day',
  MORNING: 'Morning',
  AFTERNOON: 'Afternoon',
};

export const CERTIFICATIONS: readonly Certification[] = ['Airframe', 'Powerplant', 'Avionics'];

export const INSPECTION_TYPE_LABELS: Record<InspectionType, string> = {
  ANNUAL: 'Annual inspection',
  HUNDRED_HOUR: '100-hour inspection',
  PROGRESSIVE: 'Progressive inspection',
};

export const INCIDENT_CATEGORIES: readonly IncidentCategory[] = ['SAFETY', 'CONDUCT', 'PAYMENT', 'OTHER'];

export const INCIDENT_CATEGORY_LABELS: Record<IncidentCategory, string> = {
  SAFETY: 'Safety of the aircraft or the work',
  CONDUCT: "Someone's conduct",
  PAYMENT: 'Payment or billing',
  OTHER: 'Something else',
};

export const INCIDENT_STATUS_LABELS: Record<IncidentStatus, string> = {
  OPEN: 'Open',
  ACKNOWLEDGED: 'Being looked at',
  CLOSED: 'Closed',
};

/** The longest description of a problem report. */
export const INCIDENT_TEXT_MAX = 4000;
/** The longest "What's wrong?" text of the job form. */
export const ISSUE_MAX_LENGTH = 4000;

function wordFor(table: Record<string, string>, code: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(table, code) ? table[code] : undefined;
}

/** The word for a status or timeline code; an unknown code is shown as itself. */
export function statusOrEventLabel(code: string): string {
  return wordFor(JOB_STATUS_LABELS, code) ?? wordFor(TIMELINE_EVENT_LABELS, code) ?? code;
}

export const jobStatusLabel = statusOrEventLabel;

/** The word for an urgency; an unknown code is shown as itself. */
export function urgencyLabel(urgency: string): string {
  return wordFor(URGENCY_LABELS, urgency) ?? urgency;
}

/** Place of a status on the four-step tracker; statuses without a place have -1. */
export const STATUS_PROGRESS: Readonly<Record<string, number>> = {
  SUBMITTED: -1,
  MATCHED: 0,
  EN_ROUTE: 1,
  IN_PROGRESS: 2,
  COMPLETE: 3,
};

export const TRACKER_STEPS = ['Matched', 'On the way', 'Working', 'Done'] as const;

/** The profile fields a mechanic may show to customers or keep back, in the settings page's order. */
export const PROFILE_VISIBILITY_FIELDS = ['lastName', 'homeBase', 'experience', 'phone'] as const;

export type ProfileField = (typeof PROFILE_VISIBILITY_FIELDS)[number];

/** Each profile field's switch: its label, and the sentence for it shown and for it hidden. */
export const PROFILE_VISIBILITY_TEXTS: Readonly<
  Record<ProfileField, { label: string; shown: string; hidden: string }>
> = {
  lastName: {
    label: 'Last name',
    shown: 'Customers see your full name on your profile and beside your quote.',
    hidden:
      'Customers see your first name and last initial until you are matched. On a job you are matched to, they see your full name.',
  },
  homeBase: {
    label: 'Home base',
    shown: 'Customers see the airport you are based at.',
    hidden: 'Customers are not told your airport. They still see how many miles away you are.',
  },
  experience: {
    label: 'Years of experience',
    shown: 'Shown on your profile.',
    hidden: 'Left off your profile.',
  },
  phone: {
    label: 'Phone number',
    shown: 'The customer on a job you are matched to can call you.',
    hidden:
      'The customer is not given your number and can only message you in the app. Dispatch can still call you.',
  },
};

export const ALWAYS_SHOWN_NOTE =
  'Your ratings, what has been verified, your reviews and your level are always shown. Dispatch always sees everything.';

export const MAKES_PLACEHOLDER = 'Bell, Robinson, Sikorsky';
export const MAKES_HINT = 'Leave empty for every make.';
export const CLASSES_HINT = 'Tick none to be offered every kind.';
