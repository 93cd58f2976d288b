// The records the mechanic's work settings read and send, as the service answers them.

export interface QuietHours {
  start: number;
  end: number;
  timeZone: string | null;
}

export interface NotifyPrefs {
  notify: boolean;
  quietHours: QuietHours | null;
  note?: string;
}

export interface NotifyPrefsChange {
  notify: boolean;
  quietHours: QuietHours | null;
}

export interface AvailabilityAnswer {
  isAvailable: boolean;
}

export interface WorkingFromInfo {
  title?: string;
  line?: string;
  note?: string;
  workingFrom: string | null;
  homeBase: string;
  alertsAround: string;
}

export interface NearbyAirport {
  ident: string;
  name: string;
  miles: number;
}

export interface WorkChoicesInfo {
  classes: string[];
  makes: string[];
  avionicsOnly: boolean;
  manualMakes?: string[];
  note?: string;
  summary?: string;
  options: {
    classes: { id: string; label: string }[];
    manualMakesLabel?: string;
    manualMakesNote?: string;
  };
}

export interface WorkChoicesChange {
  classes: string[];
  makes: string[];
  avionicsOnly: boolean;
  manualMakes?: string[];
}

export interface EligibilityChoice {
  label: string;
  means: string;
}

export interface CoveredWorkEligibility {
  inProgram: boolean;
  choices?: { question: string; eligible: EligibilityChoice; notEligible: EligibilityChoice };
  label: string;
  notes?: string[];
  note?: string;
}

export interface RatingsSet {
  airframe: boolean;
  powerplant: boolean;
  ia: boolean;
}

export interface RatingsOnFile {
  onFile: RatingsSet & { iaValidUntil?: string | null };
  asked: (RatingsSet & { note?: string | null }) | null;
  note?: string;
  maxNote?: number;
}

export type RatingsAsk = RatingsSet & { note: string };

export type InsuranceStatus = 'COVERED' | 'EXPIRED' | 'NOT_RECORDED';

export interface InsuranceRecord {
  status: InsuranceStatus;
  carrier?: string | null;
  policyNumber?: string | null;
  expiresOn?: string | null;
  notes?: string | null;
}

export interface InsuranceForm {
  insuranceCarrier: string;
  insurancePolicyNumber: string;
  insuranceExpiresAt: string;
  insuranceNotes: string;
}

export type Level = 'CERTIFIED' | 'PROVEN' | 'TOP_RATED' | 'ELITE';

export interface LadderLevel {
  level: Level | (string & {});
  name: string;
  minJobs: number;
  minRating: number;
  /** The service's sentence for the payout speed; its first comma-separated clause is the word. */
  payouts: string;
  feePct: number;
  processingBps?: number;
  processingFixedCents?: number;
}

export interface RecentReview {
  id: string;
  rating: number;
  comment: string;
  at: string;
}

export interface NextLevel {
  level: string;
  name: string;
  minJobs: number;
  minRating: number;
  jobsToGo: number;
  needsStars: boolean;
  feePct: number;
}

export interface RatingSummary {
  level?: string;
  levelName?: string;
  feePct: number;
  levelFeePct?: number;
  processing?: string;
  payouts?: string;
  jobs?: number;
  avgRating: number | null;
  reviewCount: number;
  recent: RecentReview[];
  ladder?: LadderLevel[];
  next: NextLevel | null;
  elite?: { qualifies: boolean; approved: boolean; requested: boolean };
  graceUntil?: string;
  topRated?: boolean;
  topRatedFeePct?: number;
  topRatedRule?: { minRating: number; minReviews: number };
}
