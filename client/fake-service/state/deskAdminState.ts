// What the desk's pages about the service itself read and change: the audit trail, the pricing
// settings, the mechanic invitations, the money at
// the payment provider, the sign-up links, the configuration lines, the installed builds and the
// messages that gave up. The demo seed fills each so that every page has rows.
// The records are the client's own types: the desk reads exactly what this fake keeps.
import type { AuditEntry as AuditRecord } from '../../src/core/api/records/deskAudit';
import type { DeadLetter, InstalledBuild, LineSetup } from '../../src/core/api/records/deskConfig';
import type { MechanicInvite } from '../../src/core/api/records/deskInvites';
import type { PricingKey } from '../../src/core/api/records/deskPricing';
import type { SystemLine } from '../../src/core/api/records/desk';

export type { AuditRecord };

/** An invitation as the desk sees it, with the code of its link, which the desk never sees. */
export type InviteRecord = MechanicInvite & { code: string };

/** One job of the business history: what the figures are counted from. */
export interface HistoryJob {
  postedAt: string;
  /** Null for an operator who has no account here. */
  operatorId: string | null;
  mechanicId: string | null;
  /** Null when not known (a job closed out before these records). */
  minutesToAccept: number | null;
  /** From matched to the mechanic at the aircraft (the work begun); null when not known or not yet. */
  minutesToOnSite: number | null;
  /** What the operator's card paid and kept paid: the charge, fee included; null when not paid or refunded. */
  paidCents: number | null;
  /** The mechanic's price within that payment: the work that went through the platform. */
  paidWorkCents: number | null;
  feeCents: number | null;
  recordedWorkCents: number | null;
  cancelled: boolean;
  refunded: boolean;
  rating: number | null;
  closedOut: boolean;
}

/** Whether a build is below the oldest allowed version is worked out when asked. */
export type InstalledBuildRecord = Omit<InstalledBuild, 'stale'>;

export interface DeskAdminState {
  /** Every desk action in the order it was written, newest last. */
  audit: AuditRecord[];
  pricing: Record<PricingKey, number>;
  /** Who last changed the pricing and when; null while the defaults are in force. */
  pricingChanged: { by: string; at: string } | null;
  invites: InviteRecord[];
  recruitingTarget: number;
  pilotSince: string;
  /** The lines the configuration page adds to the overview's. */
  lines: SystemLine[];
  setups: Record<string, LineSetup>;
  minimumVersion: string;
  builds: InstalledBuildRecord[];
  deadLetters: DeadLetter[];
  /** Messages back in the queue after a retry, and queued mail waiting for the drain. */
  queued: string[];
}

export const DEFAULT_PRICING: Readonly<Record<PricingKey, number>> = {
  pistonSingleFeePct: 12,
  pistonTwinFeePct: 13,
  turbopropFeePct: 15,
  jetFeePct: 18,
  helicopterFeePct: 15,
  otherAircraftFeePct: 12,
  processingBps: 290,
  processingFixedCents: 30,
  standardFeePct: 12,
  provenFeePct: 10,
  provenMinJobs: 10,
  provenMinRatingTenths: 45,
  topRatedFeePct: 8,
  topRatedMinJobs: 30,
  topRatedMinRatingTenths: 47,
  eliteFeePct: 6,
  eliteMinJobs: 75,
  eliteMinRatingTenths: 48,
  rebookDiscountPct: 10,
  postingHoldPct: 20,
  postingHoldFlatCents: 15_000,
};

function auditSeed(now: Date): AuditRecord[] {
  const ago = (minutes: number) => new Date(now.getTime() - minutes * 60_000).toISOString();
  const ada = { adminName: 'Ada Brooks', adminEmail: 'ada.admin@quorvel.test' };
  const owen = { adminName: 'Owen Price', adminEmail: 'owen.owner@quorvel.test' };
  const rows: Omit<AuditRecord, 'id' | 'createdAt'>[] = [
    {
      ...ada,
      label: 'Mechanic verified',
      highImpact: false,
      summary: 'Approved after the FAA and ID checks.',
      targetType: 'MECHANIC',
      targetId: 'm-ramos',
      targetLabel: 'Luis Ramos',
    },
    {
      ...ada,
      label: 'Job matched',
      highImpact: false,
      summary: 'Matched to Mia Torres by hand.',
      targetType: 'JOB',
      targetId: 'job-matched',
      targetLabel: 'N512QV',
    },
    {
      ...owen,
      label: 'Mechanic suspended',
      highImpact: true,
      summary: 'Operator reported unsigned logbook entries.',
      targetType: 'MECHANIC',
      targetId: 'm-okafor',
      targetLabel: 'Grace Okafor',
    },
    {
      ...ada,
      label: 'Support: password reset sent',
      highImpact: false,
      summary: 'Reset link sent at the user’s request by phone.',
      targetType: 'USER',
      targetId: 'u-operator',
      targetLabel: null,
    },
    {
      ...ada,
      label: 'Hold placed',
      highImpact: true,
      summary: 'Frozen pending review of a parts dispute.',
      targetType: 'JOB',
      targetId: 'job-matched',
      targetLabel: 'N512QV',
    },
    {
      ...ada,
      label: 'Hold released',
      highImpact: false,
      summary: 'Dispute settled with the operator.',
      targetType: 'JOB',
      targetId: 'job-matched',
      targetLabel: 'N512QV',
    },
    {
      ...owen,
      label: 'Suspension lifted',
      highImpact: false,
      summary: 'Logbook entries signed and sent in.',
      targetType: 'MECHANIC',
      targetId: 'm-okafor',
      targetLabel: 'Grace Okafor',
    },
    {
      ...ada,
      label: 'Certificate number matched by hand',
      highImpact: false,
      summary: 'The FAA returns this name for the number.',
      targetType: 'MECHANIC',
      targetId: 'm-chen',
      targetLabel: 'Wei Chen',
    },
    {
      ...ada,
      label: 'Job cancelled',
      highImpact: true,
      summary: 'Cancelled at the operator’s request; refunded.',
      targetType: 'JOB',
      targetId: 'job-old-1',
      targetLabel: 'N88TX',
    },
    {
      ...ada,
      label: 'Mechanic rejected',
      highImpact: true,
      summary: 'The certificate number belongs to someone else.',
      targetType: 'MECHANIC',
      targetId: 'm-rejected',
      targetLabel: 'Sam Doe',
    },
    {
      ...owen,
      label: 'Pricing changed',
      highImpact: true,
      summary: 'Jet service fee 20% → 18%.',
      targetType: 'PRICING',
      targetId: 'pricing',
      targetLabel: null,
    },
    {
      ...ada,
      label: 'Mechanic verified',
      highImpact: false,
      summary: 'Approved after the FAA and ID checks.',
      targetType: 'MECHANIC',
      targetId: 'm-chen',
      targetLabel: 'Wei Chen',
    },
  ];
  return rows
    .map((row, i) => ({ ...row, id: `audit-${rows.length - i}`, createdAt: ago(45 + i * 180) }))
    .reverse();
}

function inviteSeed(now: Date): InviteRecord[] {
  const ago = (hours: number) => new Date(now.getTime() - hours * 3_600_000).toISOString();
  // Made for each invite: a list of what is still to do shared by all would change for all.
  const base = () => ({
    note: '',
    appliedAs: '',
    openedAt: null,
    stillToDo: [],
    createdByName: 'Ada Brooks',
  });
  return [
    {
      ...base(),
      id: 'inv-1',
      name: 'Rosa Delgado',
      note: 'Hangar 3 at KAPA, works on the club’s 172s',
      stage: 'sent',
      createdAt: ago(5),
      code: 'seed-1',
    },
    {
      ...base(),
      id: 'inv-2',
      name: 'Tom Becker',
      stage: 'opened',
      openedAt: ago(20),
      createdAt: ago(30),
      code: 'seed-2',
    },
    {
      ...base(),
      id: 'inv-3',
      name: 'Jim Parker',
      appliedAs: 'James Parker',
      stage: 'applied',
      createdAt: ago(72),
      code: 'seed-3',
    },
    {
      ...base(),
      id: 'inv-4',
      name: 'Nina Holt',
      appliedAs: 'Nina Holt',
      stage: 'approved',
      stillToDo: ['payout account', 'ID check'],
      createdAt: ago(120),
      code: 'seed-4',
    },
    {
      ...base(),
      id: 'inv-5',
      name: 'Wei Chen',
      appliedAs: 'Wei Chen',
      stage: 'ready',
      createdAt: ago(400),
      code: 'seed-5',
    },
    { ...base(), id: 'inv-6', name: 'Cal Moore', stage: 'expired', createdAt: ago(24 * 20), code: 'seed-6' },
  ];
}

export function deskAdminSeed(now: Date, empty: boolean): DeskAdminState {
  const ago = (minutes: number) => new Date(now.getTime() - minutes * 60_000).toISOString();
  return {
    audit: empty ? [] : auditSeed(now),
    pricing: { ...DEFAULT_PRICING },
    pricingChanged: null,
    invites: empty ? [] : inviteSeed(now),
    recruitingTarget: 25,
    pilotSince: ago(60 * 24 * 45),
    lines: [
      { key: 'airports', label: 'Airports', state: 'ok', detail: 'Every airport is loaded.' },
      { key: 'faa', label: 'FAA airmen file', state: 'ok', detail: 'Checked this morning.' },
      { key: 'alerting', label: 'Alerting', state: 'not_configured', detail: 'No alert channel is set up.' },
      { key: 'push', label: 'Phone notifications', state: 'down', detail: 'The last 3 sends were refused.' },
    ],
    setups: {
      texts: {
        onPurpose: 'Email and phone notifications cover every alert for now.',
        waitsOn: '',
        steps: [
          'Open an account with a text message provider.',
          'Set TEXTS_SENDER and TEXTS_KEY.',
          'Redeploy.',
        ],
      },
      alerting: {
        onPurpose: '',
        waitsOn: '',
        steps: ['Create an alert channel for the on-call phone.', 'Set ALERT_WEBHOOK.', 'Redeploy.'],
      },
      push: {
        onPurpose: '',
        waitsOn: 'The push certificate, which expired; a new one is being issued.',
        steps: ['Upload the new certificate.', 'Set PUSH_KEY.', 'Redeploy.'],
      },
    },
    minimumVersion: '0.3.0',
    builds: [
      { platform: 'Windows', version: '0.3.8', devices: 4 },
      { platform: 'macOS', version: '0.3.7', devices: 2 },
      { platform: 'iOS', version: '0.2.9', devices: 3 },
      { platform: null, version: null, devices: 1 },
    ],
    deadLetters: empty
      ? []
      : [
          {
            id: 'mail-1',
            subject: 'Your job N512QV was matched',
            kind: 'email',
            recipient: 'omar.operator@quorvel.test',
            attempts: 8,
            createdAt: ago(60 * 30),
            lastError: 'Mailbox unavailable (550).',
          },
        ],
    queued: ['mail-q-1', 'mail-q-2'],
  };
}

/** "0.2.9" is older than "0.3.0": numeric parts compared in turn. */
export function olderVersion(version: string, than: string): boolean {
  const a = version.split('.').map(Number);
  const b = than.split('.').map(Number);
  for (let i = 0; i < Math.max(a.length, b.length); i += 1) {
    const x = a[i] ?? 0;
    const y = b[i] ?? 0;
    if (x !== y) return x < y;
  }
  return false;
}

/**
 * The highest number an audit entry has, counted from the trail once and then carried on by the
 * entries written here; counted again when the trail is another list or changed length elsewhere.
 */
const auditTops = new WeakMap<AuditRecord[], { length: number; top: number }>();

function topAuditNumber(audit: AuditRecord[]): number {
  const known = auditTops.get(audit);
  if (known && known.length === audit.length) return known.top;
  return audit.reduce((top, row) => Math.max(top, Number(row.id.replace('audit-', '')) || 0), 0);
}

/** Writes one desk action at the end of the audit trail. */
export function recordAudit(
  state: DeskAdminState,
  now: Date,
  who: { fullName: string; email: string },
  entry: Omit<AuditRecord, 'id' | 'createdAt' | 'adminName' | 'adminEmail'>,
): void {
  const next = topAuditNumber(state.audit) + 1;
  state.audit.push({
    ...entry,
    id: `audit-${next}`,
    createdAt: now.toISOString(),
    adminName: who.fullName,
    adminEmail: who.email,
  });
  auditTops.set(state.audit, { length: state.audit.length, top: next });
}
