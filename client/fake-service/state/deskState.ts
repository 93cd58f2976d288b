// What the dispatch desk keeps beside the accounts and jobs: each mechanic's checks and notes, each
// job's desk record (timeline, hold, payment, parts and fees) and the service's lines. The demo
// seed adds a roster of mechanics in every state, so that the desk's tabs and pages have rows.
import type { SystemLine } from '../../src/core/api/records/desk';
import { sharedPasswordHash } from './passwords';
import { SEED_PASSWORD, type Account, type SeedState } from './seed';

export interface MechanicDeskRecord {
  phone: string;
  certificateNumber: string;
  isIA: boolean;
  /** The last day of the Inspection Authorization; null when not known or not held. */
  iaValidUntil: string | null;
  ratings: string;
  joinedAt: string;
  verifiedName: string;
  idCheck: string;
  faa: string;
  certCheck: { status: string; byHand: boolean; note: string };
  suspendedReason: string;
  /** When the mechanic was suspended; absent while they are not. */
  suspendedAt?: string;
  lastNote: string;
  /** When the FAA's monthly file stopped listing them; null when not flagged. */
  faaFlaggedAt: string | null;
}

export interface JobDeskRecord {
  hold: { at: string; reason: string } | null;
  /** What happened to the card payment; its figures are worked out from the job (jobMoney.ts). */
  payment: { status: 'PAID' | 'UNPAID' | 'REFUNDED' };
  canReconcile: boolean;
  workOrder: {
    signedOffAt: string;
    totalCents: number | null;
    labourCents: number;
    partsCents: number;
  } | null;
  reports: number;
  cancellationFee: { cents: number; settled: boolean } | null;
  noShowRecorded: boolean;
  restockingToDecideCents: number | null;
  partsOverdue: boolean;
  statusLocked: boolean;
  emailUnconfirmed: boolean;
}

export interface DeskState {
  mechanics: Map<string, MechanicDeskRecord>;
  jobs: Map<string, JobDeskRecord>;
  lines: SystemLine[];
}

const KAPA = { latitude: 39.5701, longitude: -104.8493 };

function rosterRecord(now: Date, daysAgo: number, fields: Partial<MechanicDeskRecord>): MechanicDeskRecord {
  return {
    phone: '',
    certificateNumber: '3456789',
    isIA: false,
    iaValidUntil: null,
    ratings: 'Airframe, Powerplant',
    joinedAt: new Date(now.getTime() - daysAgo * 86_400_000).toISOString(),
    verifiedName: '',
    idCheck: 'VERIFIED',
    faa: 'MATCH_AP',
    certCheck: { status: 'MATCH', byHand: false, note: 'The FAA returns this name for the number.' },
    suspendedReason: '',
    lastNote: '',
    faaFlaggedAt: null,
    ...fields,
  };
}

interface RosterSeed {
  id: string;
  name: string;
  base: string;
  verification: 'VERIFIED' | 'PENDING' | 'REJECTED';
  suspended?: boolean;
  available?: boolean;
  desk: Partial<MechanicDeskRecord>;
}

const ROSTER: readonly RosterSeed[] = [
  {
    id: 'u-mech-ben',
    name: 'Ben Okafor',
    base: 'KBJC',
    verification: 'VERIFIED',
    desk: { certificateNumber: '2210934', isIA: true },
  },
  {
    id: 'u-mech-cara',
    name: 'Cara Lindqvist',
    base: 'KDEN',
    verification: 'VERIFIED',
    desk: { certificateNumber: '3390112' },
  },
  {
    id: 'u-mech-dan',
    name: 'Dan Whitfield',
    base: 'KFNL',
    verification: 'VERIFIED',
    available: false,
    desk: { certificateNumber: '1187720', faa: 'MATCH_STALE', faaFlaggedAt: null },
  },
  {
    id: 'u-mech-eli',
    name: 'Eli Navarro',
    base: 'KCOS',
    verification: 'VERIFIED',
    desk: {
      certificateNumber: '4409218',
      certCheck: { status: 'UNAVAILABLE', byHand: false, note: 'The FAA look-up did not answer.' },
    },
  },
  {
    id: 'u-mech-fay',
    name: 'Fay Holloway',
    base: 'KGJT',
    verification: 'VERIFIED',
    desk: { certificateNumber: '5521093', lastNote: 'Prefers jobs west of the divide.' },
  },
  {
    id: 'u-mech-gus',
    name: 'Gus Pereira',
    base: 'KAPA',
    verification: 'VERIFIED',
    suspended: true,
    desk: {
      certificateNumber: '6630145',
      suspendedReason: 'Operator reported unsigned logbook entries; waiting on copies.',
      suspendedAt: '2026-01-05T16:20:00.000Z',
      lastNote: 'Operator reported unsigned logbook entries; waiting on copies.',
    },
  },
  {
    id: 'u-mech-hana',
    name: 'Hana Sato',
    base: 'KEGE',
    verification: 'VERIFIED',
    desk: { certificateNumber: '7741256' },
  },
  {
    id: 'u-mech-ivan',
    name: 'Ivan Kowalski',
    base: 'KPUB',
    verification: 'PENDING',
    desk: {
      certificateNumber: '8852367',
      idCheck: 'PENDING',
      faa: 'NO_MATCH',
      certCheck: { status: 'NOT_FOUND', byHand: false, note: 'No airman with this number and name.' },
    },
  },
  {
    id: 'u-mech-jo',
    name: 'Jo Brennan',
    base: 'KLMO',
    verification: 'PENDING',
    desk: {
      certificateNumber: '2210934',
      verifiedName: 'Joanna Brennan',
      faa: 'MATCH_NO_AP',
      certCheck: { status: 'MISMATCH', byHand: false, note: 'The number belongs to another airman.' },
    },
  },
  {
    id: 'u-mech-kai',
    name: 'Kai Moreno',
    base: 'KAPA',
    verification: 'PENDING',
    desk: { certificateNumber: '9963478', idCheck: 'FAILED' },
  },
  {
    id: 'u-mech-lee',
    name: 'Lee Ashford',
    base: 'KBDU',
    verification: 'REJECTED',
    desk: {
      certificateNumber: '1074589',
      faa: 'NO_MATCH',
      lastNote: 'Certificate not found after two look-ups.',
    },
  },
];

/** The roster's mechanics, as accounts that can sign in. */
export function rosterAccounts(): Account[] {
  return ROSTER.map((seed) => ({
    id: seed.id,
    email: `${seed.name.split(' ')[0]!.toLowerCase()}.${seed.name.split(' ')[1]!.toLowerCase()}@quorvel.test`,
    passwordHash: sharedPasswordHash(SEED_PASSWORD),
    fullName: seed.name,
    role: 'MECHANIC',
    twoStep: false,
    tutorialSeen: true,
    mechanic: {
      isAvailable: seed.available ?? true,
      isSuspended: seed.suspended ?? false,
      verificationStatus: seed.verification,
      idVerification: 'VERIFIED',
      payouts: 'ready',
      stripeOn: true,
      homeBaseAirport: seed.base,
      homeBasePoint: { ...KAPA },
      alertBaseAirport: seed.base,
      alertBasePoint: { ...KAPA },
      workingFromAirport: null,
      serviceRadius: 100,
      shows: { lastName: true, homeBase: true, experience: true, phone: false },
    },
  }));
}

/** A job's desk record as the service starts it. */
export function newJobDeskRecord(): JobDeskRecord {
  return {
    hold: null,
    payment: { status: 'UNPAID' },
    canReconcile: false,
    workOrder: null,
    reports: 0,
    cancellationFee: null,
    noShowRecorded: false,
    restockingToDecideCents: null,
    partsOverdue: false,
    statusLocked: false,
    emailUnconfirmed: false,
  };
}

export function deskSeed(state: SeedState, now: Date): DeskState {
  const ago = (minutes: number) => new Date(now.getTime() - minutes * 60_000).toISOString();
  const mechanics = new Map<string, MechanicDeskRecord>();
  mechanics.set(
    'u-mechanic',
    rosterRecord(now, 200, {
      certificateNumber: '4021876',
      phone: '720 555 0142',
      isIA: true,
      iaValidUntil: '2027-03-31',
      verifiedName: 'Mia Torres',
    }),
  );
  mechanics.set(
    'u-mechanic-2',
    rosterRecord(now, 150, {
      certificateNumber: '3312904',
      phone: '720 555 0143',
      verifiedName: 'Max Keller',
    }),
  );
  ROSTER.forEach((seed, i) => {
    const flagged = seed.desk.faa === 'MATCH_STALE' ? ago(60 * 24 * 3) : null;
    // Each applied with a number of their own.
    const phone = `720 555 ${String(150 + i).padStart(4, '0')}`;
    mechanics.set(seed.id, rosterRecord(now, 10 + i * 9, { phone, ...seed.desk, faaFlaggedAt: flagged }));
  });
  const jobs = new Map<string, JobDeskRecord>();
  for (const job of state.jobs) jobs.set(job.id, newJobDeskRecord());
  const kbjc = jobs.get('job-24h-kbjc');
  if (kbjc) kbjc.emailUnconfirmed = true;
  const matched = jobs.get('job-matched');
  // Paid ahead.
  if (matched) Object.assign(matched, { payment: { status: 'PAID' }, restockingToDecideCents: 8_500 });
  return {
    mechanics,
    jobs,
    lines: [
      { key: 'api', label: 'Service', state: 'ok', detail: 'Answering' },
      { key: 'payments', label: 'Payments', state: 'degraded', detail: 'Stripe events are arriving late.' },
      { key: 'texts', label: 'Text messages', state: 'not_configured', detail: 'No sender is set up.' },
      { key: 'email', label: 'Email', state: 'ok', detail: 'Sending' },
    ],
  };
}
