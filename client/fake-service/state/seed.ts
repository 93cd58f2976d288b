// The records the fake service starts with. Every seeded account signs in with SEED_PASSWORD;
// the two-step account's code is SEED_MFA_CODE. See README.md beside this file.
import { DEFAULT_PRICING } from './deskAdminState';
import type { Role } from '../../src/core/api/records/account';
import type {
  ChatMessage as JobChatMessage,
  JobStatus,
  MatchMode,
  Urgency,
} from '../../src/core/api/records/job';
import type { DesktopAlert } from '../../src/core/api/records/board';
import { pastJobsSeed, type PastJob } from './pastJobs';
import { sharedPasswordHash } from './passwords';
import { serviceFeePct } from './rules';

export const SEED_PASSWORD = 'Quorvel-demo-2026!';
export const SEED_MFA_CODE = '123456';

export interface Account {
  id: string;
  email: string;
  /** The password's salted hash (passwords.ts). */
  passwordHash: string;
  fullName: string;
  role: Role;
  twoStep: boolean;
  tutorialSeen: boolean;
  mechanic: null | {
    isAvailable: boolean;
    isSuspended: boolean;
    verificationStatus: string;
    idVerification: string;
    payouts: string;
    stripeOn: boolean;
    homeBaseAirport: string;
    homeBasePoint: { latitude: number; longitude: number };
    alertBaseAirport: string;
    alertBasePoint: { latitude: number; longitude: number };
    workingFromAirport: string | null;
    serviceRadius: number;
    shows: Record<string, boolean>;
  };
  /** A saved card: posts need no card hold. */
  cardOnFile?: boolean;
  /** What a mechanic applied with; kept off the account's own answer. */
  application?: MechanicApplicationRecord;
}

export interface MechanicApplicationRecord {
  phone: string;
  certificateNumber: string;
  ratings: string[];
  yearsExperience: number;
  isIA: boolean;
  insurance: {
    carrier: string;
    policyNumber: string;
    expiresAt: string;
    notes: string;
  };
  appliedAt: string;
}

/** A message as kept: who sent it, by account and role; `mine` is worked out for each reader. */
export type ChatMessage = Omit<JobChatMessage, 'senderRole' | 'mine' | 'pending'> & {
  senderId: string;
  senderRole: Role;
};

export interface JobRecord {
  id: string;
  tail: string;
  status: JobStatus;
  urgency: Urgency;
  matchMode: MatchMode;
  airport: string;
  airportName: string;
  aircraft: string;
  issue: string;
  postedAt: string;
  budgetCents: number | null;
  lat: number;
  lng: number;
  /** Miles from the seeded mechanic's base, for mechanics without an alert base of their own. */
  miles: number;
  /** Planned work's wanted window, in words. */
  wantedLine?: string | null;
  postedBy: string;
  mechanicId: string | null;
  messages: ChatMessage[];
  /** The ratings the work needs, as the operator ticked them. */
  certifications: string[];
  requiresIA: boolean;
  /** Who the mechanic asks for at the aircraft, as the operator typed it. */
  contact: { name: string; phone: string; email: string };
  locationAddress: string | null;
  /** The service fee the operator pays on top of the price, fixed when the job was posted. */
  serviceFeePct: number;
  /**
   * The first-rebooking promotion in percent, fixed when the job was posted: above 0 only on the
   * operator's one job after their first paid one.
   */
  promotionPct?: number;
}

/** An alert kept for one mechanic until their desktop asks for it. */
export interface AlertRecord extends Omit<DesktopAlert, 'title' | 'body'> {
  userId: string;
  /** The job the alert is about (absent on alerts a test adds by hand). */
  jobId?: string;
  title?: string;
  body?: string;
}

/** A job offered to one mechanic first, until the time given; nobody else may take it till then. */
export interface FirstCallRecord {
  jobId: string;
  mechanicId: string;
  until: string;
}

export interface SeedState {
  accounts: Account[];
  jobs: JobRecord[];
  alerts: AlertRecord[];
  firstCalls: FirstCallRecord[];
  /** Jobs closed out before these records begin (pastJobs.ts). */
  pastJobs: PastJob[];
}

const KAPA = { latitude: 39.5701, longitude: -104.8493 };
const KBJC = { latitude: 39.9088, longitude: -105.1172 };

function mechanicRecord(fields: Partial<NonNullable<Account['mechanic']>> = {}) {
  return {
    isAvailable: true,
    isSuspended: false,
    verificationStatus: 'VERIFIED',
    idVerification: 'VERIFIED',
    payouts: 'ready',
    stripeOn: true,
    homeBaseAirport: 'KAPA',
    homeBasePoint: { ...KAPA },
    alertBaseAirport: 'KAPA',
    alertBasePoint: { ...KAPA },
    workingFromAirport: null,
    serviceRadius: 100,
    shows: { lastName: true, homeBase: true, experience: true, phone: false },
    ...fields,
  };
}

function account(
  id: string,
  email: string,
  fullName: string,
  role: Role,
  extra: Partial<Account> = {},
): Account {
  return {
    id,
    email,
    passwordHash: sharedPasswordHash(SEED_PASSWORD),
    fullName,
    role,
    twoStep: false,
    tutorialSeen: true,
    mechanic: null,
    ...extra,
  };
}

/** The time `minutes` before `now`. */
const minutesBefore = (now: Date, minutes: number) =>
  new Date(now.getTime() - minutes * 60_000).toISOString();

/** One account of every role: two mechanics, two operators (one signing in in two steps) and the staff. */
function demoAccounts(): Account[] {
  return [
    account('u-mechanic', 'mia.mechanic@quorvel.test', 'Mia Torres', 'MECHANIC', {
      mechanic: mechanicRecord(),
    }),
    account('u-mechanic-2', 'max.mechanic@quorvel.test', 'Max Keller', 'MECHANIC', {
      mechanic: mechanicRecord({
        homeBaseAirport: 'KBJC',
        homeBasePoint: { ...KBJC },
        alertBaseAirport: 'KBJC',
        alertBasePoint: { ...KBJC },
      }),
    }),
    account('u-operator', 'omar.operator@quorvel.test', 'Omar Haddad', 'OPERATOR', { cardOnFile: true }),
    account('u-admin', 'ada.admin@quorvel.test', 'Ada Brooks', 'ADMIN'),
    account('u-owner', 'owen.owner@quorvel.test', 'Owen Price', 'OWNER'),
    account('u-developer', 'dev.developer@quorvel.test', 'Devi Rao', 'DEVELOPER'),
    account('u-twostep', 'tess.twostep@quorvel.test', 'Tess Nguyen', 'OPERATOR', { twoStep: true }),
  ];
}

type SeededJobFields = Partial<JobRecord> & Pick<JobRecord, 'id' | 'tail'>;

/** A job as the seeded ones are unless they say otherwise: Omar's, grounded at Centennial, open. */
function seededJob(now: Date, fields: SeededJobFields): JobRecord {
  const made: JobRecord = {
    status: 'SUBMITTED',
    urgency: 'GROUNDED_NOW',
    matchMode: 'FIRST',
    airport: 'KAPA',
    airportName: 'Centennial',
    aircraft: 'Cessna 172S',
    issue: 'Left magneto drop over 200 rpm on run-up.',
    postedAt: minutesBefore(now, 30),
    budgetCents: 60_000,
    lat: KAPA.latitude,
    lng: KAPA.longitude,
    miles: 0,
    postedBy: 'u-operator',
    mechanicId: null,
    messages: [],
    certifications: ['Airframe', 'Powerplant'],
    requiresIA: false,
    contact: { name: 'Omar Haddad', phone: '303 555 0147', email: 'omar.operator@quorvel.test' },
    locationAddress: null,
    serviceFeePct: 0,
    ...fields,
  };
  made.serviceFeePct = serviceFeePct(DEFAULT_PRICING, made.aircraft);
  return made;
}

/** Omar's jobs around Denver still waiting for a mechanic, near and far. */
function jobsAwaitingMechanic(now: Date): JobRecord[] {
  const job = (fields: SeededJobFields) => seededJob(now, fields);
  return [
    job({ id: 'job-aog-kapa', tail: 'N512QV' }),
    job({
      id: 'job-24h-kapa',
      tail: 'N24SR',
      urgency: 'WITHIN_24H',
      aircraft: 'Cirrus SR22',
      issue: 'Starter engages only on the third or fourth try.',
      budgetCents: 45_000,
    }),
    job({
      id: 'job-24h-kbjc',
      tail: 'N77KB',
      urgency: 'WITHIN_24H',
      matchMode: 'CHOOSE',
      airport: 'KBJC',
      airportName: 'Rocky Mountain Metropolitan',
      aircraft: 'Piper PA-28-181',
      issue: 'Nose gear shimmy on landing roll.',
      lat: 39.9088,
      lng: -105.1172,
      miles: 25,
      budgetCents: null,
    }),
    job({
      id: 'job-plan-kfnl',
      tail: 'N350FN',
      urgency: 'SCHEDULING_AHEAD',
      airport: 'KFNL',
      airportName: 'Northern Colorado Regional',
      aircraft: 'Diamond DA40',
      issue: 'Annual inspection due; the squawk list is in the logbook.',
      lat: 40.4518,
      lng: -105.0113,
      miles: 62,
      budgetCents: 180_000,
      wantedLine: 'Wanted 5 to 7 January',
    }),
    job({
      id: 'job-aog-kcos',
      tail: 'N88CS',
      airport: 'KCOS',
      airportName: 'Colorado Springs',
      aircraft: 'Beechcraft Baron 58',
      issue: "Right engine won't start: no fuel flow on the gauge.",
      lat: 38.8058,
      lng: -104.7008,
      miles: 55,
      budgetCents: null,
    }),
    job({
      id: 'job-far-kgjt',
      tail: 'N900GJ',
      airport: 'KGJT',
      airportName: 'Grand Junction Regional',
      aircraft: 'Beechcraft A36',
      lat: 39.1224,
      lng: -108.5267,
      miles: 195,
    }),
  ];
}

/** Mia's jobs under way: one matched with a message waiting, two in progress. */
function miaJobsUnderWay(now: Date): JobRecord[] {
  const job = (fields: SeededJobFields) => seededJob(now, fields);
  return [
    job({
      id: 'job-matched',
      tail: 'N3141M',
      status: 'MATCHED',
      mechanicId: 'u-mechanic',
      issue: 'Alternator warning light in cruise.',
      postedAt: minutesBefore(now, 120),
      messages: [
        {
          id: 'msg-1',
          senderId: 'u-operator',
          senderRole: 'OPERATOR',
          senderName: 'Omar Haddad',
          body: 'The aircraft is at the east ramp, hangar 4.',
          at: minutesBefore(now, 100),
        },
      ],
    }),
    // Near the end of the road: work under way with parts bought, and work under way with a price
    // change waiting for the operator. Both are the newest, so that the desk's first page of open
    // requests stays as it was.
    job({
      id: 'job-parts-kapa',
      tail: 'N240PT',
      status: 'IN_PROGRESS',
      mechanicId: 'u-mechanic',
      aircraft: 'Piper PA-32R-301',
      issue: 'Landing light and nav light both out; the wiring looks chafed.',
      postedAt: minutesBefore(now, 25),
      budgetCents: 52_000,
    }),
    job({
      id: 'job-asked-more',
      tail: 'N65AM',
      status: 'IN_PROGRESS',
      mechanicId: 'u-mechanic',
      aircraft: 'Cessna 182T',
      issue: 'Exhaust smell in the cabin with the heat on.',
      postedAt: minutesBefore(now, 20),
      budgetCents: 45_000,
    }),
  ];
}

/** Mia's alerts of two open jobs. */
function miaAlerts(now: Date): AlertRecord[] {
  return [
    {
      userId: 'u-mechanic',
      jobId: 'job-aog-kapa',
      urgency: 'GROUNDED_NOW',
      airport: 'KAPA',
      miles: 0,
      tail: 'N512QV',
      aircraft: 'Cessna 172S',
      at: minutesBefore(now, 30),
    },
    {
      userId: 'u-mechanic',
      jobId: 'job-24h-kbjc',
      urgency: 'WITHIN_24H',
      airport: 'KBJC',
      miles: 24.6,
      tail: 'N77KB',
      aircraft: 'Piper PA-28-181',
      at: minutesBefore(now, 20),
    },
  ];
}

/** A nearer mechanic holds the first call on the Colorado Springs job for a few minutes more. */
function demoFirstCalls(now: Date): FirstCallRecord[] {
  return [
    {
      jobId: 'job-aog-kcos',
      mechanicId: 'u-mechanic-2',
      until: new Date(now.getTime() + 240_000).toISOString(),
    },
  ];
}

/** The demo seed: one account of every role, a few jobs around Denver and a mechanic's alerts. */
export function demoSeed(now: Date): SeedState {
  return {
    accounts: demoAccounts(),
    jobs: [...jobsAwaitingMechanic(now), ...miaJobsUnderWay(now)],
    alerts: miaAlerts(now),
    firstCalls: demoFirstCalls(now),
    pastJobs: pastJobsSeed(now),
  };
}

export function emptySeed(): SeedState {
  return { accounts: [], jobs: [], alerts: [], firstCalls: [], pastJobs: [] };
}
