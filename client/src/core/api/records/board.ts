// Records of the service that the core's own services read: places and position fixes, and the
// desktop alerts answer. The job records live with the job vocabulary in ../ui/jobs/types.
import type { Urgency } from './job';
import type { MatchMode } from './job';

export type { GeoPoint, PositionFix } from '../../location/position';

export interface DesktopAlert {
  title?: string | null;
  body?: string | null;
  urgency: Urgency;
  airport: string;
  miles: number | null;
  tail: string;
  aircraft: string;
  at: string;
}

export interface DesktopAlertsAnswer {
  now: string;
  alerts: DesktopAlert[];
}

/** One change on one of the user's jobs. */
export interface ActivityEvent {
  id: string;
  jobId: string;
  tail: string;
  airport: string;
  /** A job status, or the kind of event (a price change, a payment…). */
  status: string;
  note: string;
  at: string;
}

export interface UpcomingDirective {
  id: string;
  adNumber: string;
  description: string;
  method: string;
  compliedAt: string | null;
  nextDueAt: string | null;
  nextDueAtHours: number | null;
  overdueByDate: boolean;
  requestId: string;
}

export interface FleetAircraft {
  tail: string;
  makeModel: string;
  jobs: number;
  totalCents: number;
  costedJobs: number;
  lastWorkedAt: string | null;
  latestTimeInService: number | null;
  upcomingAds: UpcomingDirective[];
}

export interface FleetAnswer {
  scopeNotice: string;
  truncated: boolean;
  aircraft: FleetAircraft[];
}

/** What a mechanic's alert says of a job: the aircraft, where it stands, what is wrong, the budget. */
export interface JobAtAGlance {
  tail: string;
  airport: string;
  aircraft: string;
  issue: string;
  budgetCents: number | null;
}

export interface FirstCallOffer extends JobAtAGlance {
  id: string;
  /** When this mechanic's first call ends. */
  until: string;
}

export interface JobNews extends JobAtAGlance {
  id: string;
  matchMode: MatchMode;
  /** While another mechanic's first call on it runs, its end; else null. */
  heldUntil: string | null;
  /** Null when the service gives no distance; 0 at the mechanic's home base. */
  miles: number | null;
  wantedLine?: string | null;
}

export interface FirstCallsAnswer {
  offers: FirstCallOffer[];
  /** The full length of a first call; 0 or less says nothing. */
  seconds?: number | null;
  /** Absent reads as no news. */
  news?: JobNews[] | null;
}
