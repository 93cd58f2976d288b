// The business figures (GET /admin/metrics), the money at the payment provider (GET /admin/money)
// and the sign-up link figures (GET /admin/links). Money is integer cents.

export interface PilotScorecard {
  since: string | null;
  paidJobs: number;
  repeatOperators: number;
  repeatMechanics: number;
  medianMinsToOnSite: number | null;
  contributionPerJobCents: number | null;
  insurancePerJobCents: number | null;
  targets: { paidJobs: number; repeatOperators: number; repeatMechanics: number };
}

export type ComparedFigure =
  | 'fillRatePct'
  | 'medianTimeToAcceptMins'
  | 'posted'
  | 'gmvCents'
  | 'platformFeeCents'
  | 'takeRatePct'
  | 'avgOrderValueCents'
  | 'mechanicsActive'
  | 'cancelledPct'
  | 'refundedPct';

export interface BusinessFigures {
  windowDays: number;
  now: {
    liquidity: {
      fillRatePct: number | null;
      accepted: number;
      posted: number;
      medianTimeToAcceptMins: number | null;
      openNow: number;
      oldestOpenHours: number | null;
    };
    money: {
      gmvCents: number | null;
      paidJobs: number;
      platformFeeCents: number | null;
      takeRatePct: number | null;
      avgOrderValueCents: number | null;
      leakageCents: number;
      recordedWorkCents: number;
      /** Of the recorded work, what was paid through the platform, at the mechanic's price (no fee). */
      paidWorkCents: number;
    };
    marketplace: {
      repeatRatePct: number | null;
      repeatOperators: number;
      operatorsWhoPosted: number;
      operators: number;
      mechanicsVerified: number;
      mechanics: number;
      mechanicsActive: number;
    };
    quality: {
      cancelledPct: number | null;
      refundedPct: number | null;
      avgRating: number | null;
      reviews: number;
      frozenJobs: number;
      suspendedMechanics: number;
      closedOutWithoutCost: number;
      closedOutTotal: number;
    };
  };
  change: Partial<Record<ComparedFigure, number | null>>;
  pilot: PilotScorecard | null;
}

export interface Payout {
  amountCents: number;
  /** YYYY-MM-DD */
  arrivesOn: string;
}

export interface PlatformMoney {
  schedule: string;
  live: {
    paidOutCents: number;
    paidOutComplete: boolean;
    pendingCents: number;
    availableCents: number;
    nextPayout: Payout | null;
    lastPayout: Payout | null;
  } | null;
  why?: string;
}

export interface LinkFigures {
  days: number;
  base: string;
  links: { source: string; label: string; visits: number; mechanics: number; operators: number }[];
}
