// What the activity tab and the aircraft page read: the changes on the user's jobs, and the
// aircraft the service reads from the jobs posted for them.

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
