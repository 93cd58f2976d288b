// Small desk answers for the desk's tests, each changed only where a test needs it.
import type { DeskJob, DeskOverviewData, RosterEntry } from './types';

export function rosterEntryFixture(fields: Partial<RosterEntry> = {}): RosterEntry {
  return {
    id: 'm-1',
    fullName: 'Mia Torres',
    verifiedName: '',
    certificateNumber: '4021876',
    isIA: false,
    homeBase: 'KAPA',
    ratings: 'Airframe, Powerplant',
    rating: null,
    available: true,
    suspended: false,
    suspendedReason: '',
    joinedAt: '2026-06-01T16:00:00Z',
    duplicateCertificates: 0,
    idCheck: { status: 'VERIFIED', label: 'ID verified' },
    faa: { status: 'MATCH_AP', label: 'A&P on file', detail: 'Listed.' },
    certCheck: { status: 'MATCH', label: 'Number matches', note: '', byHand: false },
    verification: 'VERIFIED',
    lastNote: '',
    ...fields,
  };
}

export function overviewFixture(fields: Partial<DeskOverviewData> = {}): DeskOverviewData {
  return {
    status: { lines: [] },
    counts: { open: 0, unassigned: 0, pendingMechanics: 0, openReports: 0 },
    faaRecheck: [],
    owed: { rows: [], totalCents: 0 },
    find: null,
    queue: { rows: [], next: null, total: 0 },
    roster: {
      rows: [rosterEntryFixture()],
      total: 1,
      search: '',
      tab: 'verified',
      counts: { verified: 1, all: 1 },
      next: null,
      pending: 0,
    },
    ...fields,
  };
}

export function deskJobFixture(fields: Partial<DeskJob> = {}): DeskJob {
  return {
    id: 'job-1',
    tail: 'N512QV',
    airport: 'KAPA',
    status: 'SUBMITTED',
    urgency: 'GROUNDED_NOW',
    aircraft: 'Cessna 172S',
    certificationsNeeded: 'Airframe and Powerplant',
    issue: 'Left magneto drop.',
    postedAt: '2026-12-16T15:00:00Z',
    operatorName: 'Omar Haddad',
    etaAt: null,
    statusLocked: false,
    contact: { name: 'Omar Haddad', phone: '3035550111', email: 'omar@example.com' },
    mechanic: null,
    payment: { status: 'UNPAID', priceCents: 60_000, mechanicPayoutCents: null, canReconcile: false },
    workOrder: null,
    reports: 0,
    messages: 0,
    cancellationFee: null,
    noShow: null,
    partsReturn: null,
    hold: null,
    timeline: [{ id: 't-1', status: 'SUBMITTED', at: '2026-12-16T15:00:00Z', note: '' }],
    choosing: false,
    answers: [],
    match: { closed: false, candidates: [], total: 0 },
    ...fields,
  };
}
