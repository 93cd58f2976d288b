// The records the service answers the desk with: the overview (GET /admin/overview) and one job as
// the desk sees it (GET /admin/jobs/{id}). Money is integer cents, times ISO 8601 texts.
import type { InspectionType, JobStatus, PaymentStatus, QuoteBreakdown, Urgency } from './job';

export type SystemLineState = 'down' | 'degraded' | 'not_configured' | 'ok';

export interface SystemLine {
  key: string;
  label: string;
  state: SystemLineState;
  detail: string;
}

export type FaaCheckStatus = 'MATCH_AP' | 'MATCH_NO_AP' | 'MATCH_STALE' | 'NO_MATCH';
export type CertCheckStatus =
  'MATCH' | 'MISMATCH' | 'NOT_FOUND' | 'UNAVAILABLE' | 'MATCH_BY_HAND' | 'MISMATCH_BY_HAND';
export type VerificationStatus = 'VERIFIED' | 'PENDING' | 'REJECTED';
export type RosterTab = 'pending' | 'verified' | 'suspended' | 'rejected' | 'all';

export interface FaaRecheckEntry {
  id: string;
  name: string;
  homeBase: string;
  flaggedAt: string;
}

export interface RevenueSummary {
  jobs: number;
  jobsWithCost: number;
  totalCents: number;
  labourCents: number;
  partsCents: number;
  averageCents: number | null;
}

export interface RevenueByType {
  inspectionType: InspectionType | string | null;
  jobs: number;
  totalCents: number;
  averageCents: number | null;
}

export interface Revenue {
  summary: RevenueSummary;
  byType: RevenueByType[];
  feeCents: number;
}

export interface PartsReturnEntry {
  id: string;
  tail: string;
  airport: string;
  mechanicName: string;
  why: string;
  feeCents?: number | null;
}

export interface OwedRow {
  id: string;
  tail: string;
  airport: string;
  contactName: string;
  cancelledAt: string;
  feeCents: number;
}

/** A job as one line of the desk's lists: what the queue and the search both show. */
export interface DeskJobLine {
  id: string;
  tail: string;
  airport: string;
  aircraft: string;
  mechanicName: string | null;
  postedAt: string;
  status: JobStatus;
}

/** A job the desk searched for by tail or airport. */
export interface FoundJob extends DeskJobLine {
  paymentStatus: PaymentStatus | string;
}

/** An open job in the desk's queue. */
export interface QueueRow extends DeskJobLine {
  urgency: Urgency;
  issue: string;
  emailUnconfirmed: boolean;
  onHold: boolean;
  notified: number;
}

export interface RosterEntry {
  id: string;
  fullName: string;
  verifiedName: string;
  certificateNumber: string;
  isIA: boolean;
  homeBase: string;
  ratings: string;
  rating: { avg: number; count: number } | null;
  available: boolean;
  suspended: boolean;
  suspendedReason: string;
  joinedAt: string;
  duplicateCertificates: number;
  idCheck: { status: string; label: string };
  faa: { status: FaaCheckStatus | string; label: string; detail: string };
  certCheck: { status: CertCheckStatus | string; label: string; note: string; byHand: boolean };
  verification: VerificationStatus | string;
  lastNote: string;
}

export interface DeskOverviewData {
  status: { lines: SystemLine[] };
  counts: { open: number; unassigned: number; pendingMechanics: number; openReports: number };
  faaRecheck: FaaRecheckEntry[];
  revenue?: Revenue | null;
  partsReturns?: PartsReturnEntry[] | null;
  owed: { rows: OwedRow[]; totalCents: number };
  find: FoundJob[] | null;
  queue: { rows: QueueRow[]; next: string | null; total: number };
  roster: {
    rows: RosterEntry[];
    total: number;
    search: string;
    tab: RosterTab;
    counts: Partial<Record<RosterTab, number>>;
    next: string | null;
    pending: number;
  };
}

/** The overview's query: each member is sent only when set. */
export interface OverviewQuery {
  q?: string;
  r?: string;
  pendingOnly?: boolean;
  find?: string;
  tab?: RosterTab;
  search?: string;
}

export interface DeskAnswer {
  mechanicId: string;
  name: string;
  homeBase: string;
  miles: number | null;
  arrivesBy: string;
  quoteCents: number | null;
  totalCents: number | null;
  breakdown: QuoteBreakdown | null;
  note: string;
}

export interface MatchCandidate {
  id: string;
  name: string;
  phone: string;
  homeBase: string;
  ratings: string;
  refusal: string;
  assigned: boolean;
}

export interface DeskTimelineEntry {
  id: string;
  status: JobStatus;
  at: string;
  note: string;
}

export interface DeskJob {
  id: string;
  tail: string;
  airport: string;
  status: JobStatus;
  urgency: Urgency;
  aircraft: string;
  certificationsNeeded: string;
  issue: string;
  postedAt: string;
  operatorName: string | null;
  etaAt: string | null;
  statusLocked: boolean;
  contact: { name: string; phone: string; email: string };
  mechanic: { fullName: string; phone: string } | null;
  payment: {
    status: PaymentStatus;
    priceCents: number | null;
    mechanicPayoutCents: number | null;
    canReconcile: boolean;
  };
  workOrder: { signedOffAt: string; totalCents: number | null } | null;
  reports: number;
  messages: number;
  cancellationFee: { cents: number; settled: boolean } | null;
  noShow: { canRecord: boolean; recorded: boolean } | null;
  partsReturn: { restockingToDecideCents: number | null; overdue: boolean } | null;
  hold: { at: string; reason: string } | null;
  timeline: DeskTimelineEntry[];
  choosing: boolean;
  answers: DeskAnswer[];
  match: { closed: boolean; candidates: MatchCandidate[]; total: number };
}

/** The answer of a status change. */
export interface StatusChangeAnswer {
  unchanged?: boolean;
  refund?: { status: 'refunded' | 'failed'; reason?: string } | null;
}

export interface MatchAnswer {
  mechanicName: string;
}

/** What Stripe said of a payment; a check may come back without a message. */
export interface ReconcileAnswer {
  message?: string | null;
  status?: string | null;
}

/** A certificate check just made, by the registry or by hand. */
export interface CertCheckAnswer {
  certCheck: { status: CertCheckStatus | string; byHand: boolean; note: string };
}
