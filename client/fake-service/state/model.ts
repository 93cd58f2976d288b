// The model's records as types, apart from the code that reads and changes them: the store's
// shape (`Store`, kept by store.ts) and what it holds beside the seeded accounts and jobs. Every
// module of state/ takes the store by this type, so none of them imports the store's module, which
// imports their seeds.
import type { FaqQuestion } from '../../src/core/api/records/deskCasework';
import type {
  CompletionSummary,
  IncidentReport,
  JobPhoto,
  JobStatus,
  PriceChange,
  PriceChangeAsk,
  QuoteBreakdown,
  TimelineEntry,
  TimelineEventCode,
} from '../../src/core/api/records/job';
import type { IncomingMessage } from 'node:http';
import type { Answer } from '../wire/envelope';
import type { DeskAdminState } from './deskAdminState';
import type { DeskState } from './deskState';
import type { Account, SeedState } from './seed';

export type SeedName = 'demo' | 'empty';

export interface Session {
  token: string;
  userId: string;
  deviceLabel: string;
}

export interface ReleaseRecord {
  version: string;
  notes?: string;
  pub_date?: string;
  url?: string;
  signature?: string;
  platforms?: Record<string, { url: string; signature: string }>;
}

export interface HelpQuestion {
  id: string;
  accountId: string | null;
  email: string;
  question: string;
  at: string;
}

/** The service's state (store.ts keeps it in memory): what routes read and change. */
export interface Store {
  state: SeedState;
  /** The dispatch desk's records beside the accounts and jobs. */
  desk: DeskState;
  /** The desk's casework: reports' outcomes, questions, levels (deskCases.ts). */
  cases: DeskCases;
  /** What account support reads and changes (accountSupport.ts). */
  support: AccountSupport;
  /** The desk's records about the service itself: audit, pricing, invites, figures, configuration. */
  deskAdmin: DeskAdminState;
  readonly sessions: Map<string, Session>;
  /** Two-step sign-ins waiting for their code, by challenge token. */
  readonly challenges: Map<string, { userId: string }>;
  /** Times of failed sign-ins by e-mail, for the sign-in rate limit. */
  readonly failedSignIns: Map<string, number[]>;
  /** Answers of writes that carried an idempotency key, by caller, method, path and key. */
  readonly replays: Map<string, Answer>;
  release: ReleaseRecord | null;
  /** What is kept about each job beside its record, by job id (see jobSideRecords.ts). */
  readonly jobSides: Map<string, JobSide>;
  /** Money, parts, reviews and completion summaries of each job, by job id (see jobMoney.ts). */
  readonly jobMoney: Map<string, JobMoney>;
  /** Answers, the agreed quote, price changes and ratings of each job, by job id (see jobDeals.ts). */
  readonly jobDeals: Map<string, JobDeal>;
  /** Steps handed to the payment provider's pages, by their page's token (see providerSteps.ts). */
  readonly providerSteps: Map<string, ProviderStep>;
  /** Holds on the operator's card that new jobs wait on, by job id (see providerSteps.ts). */
  readonly cardHolds: Map<string, CardHoldRecord>;
  /** Password-reset links asked for, as the mail the service would send; none for an unknown e-mail. */
  readonly passwordResets: { accountId: string; email: string; at: string }[];
  /** Questions sent from the help page, as the service's staff would read them. */
  readonly helpQuestions: HelpQuestion[];
  /** The bytes of the photos, by the key their records name (`PhotoRecord.file`). */
  readonly photoFiles: Map<string, PhotoFile>;
  /** The service's clock. */
  readonly now: () => Date;
  /** Puts everything back to the seed. */
  reset(): void;
  accountByEmail(email: unknown): Account | undefined;
  accountById(id: string): Account | undefined;
  /** Opens a session for the account; gives its bearer token. */
  openSession(account: Account, deviceLabel: string): string;
  /** The session and account of the request's bearer token; 401 without a live one. */
  caller(headers: IncomingMessage['headers']): { session: Session; account: Account };
}

export type Level = 'CERTIFIED' | 'PROVEN' | 'TOP_RATED' | 'ELITE';

export interface ReportOutcome {
  resolvedAt: string | null;
  note: string;
}

export interface QuestionRecord extends FaqQuestion {
  status: 'OPEN' | 'ANSWERED' | 'DISMISSED';
  /** Whether the answer reached the asker's mailbox. */
  emailed: boolean;
}

export interface LevelChangeRecord {
  id: string;
  mechanicId: string;
  from: Level;
  to: Level;
  at: string;
  perksOk: boolean | null;
  perksDetail: string;
  seen: boolean;
  /** A perk the check keeps finding wrong until somebody mends it by hand. */
  fault: string | null;
}

export interface DeskCases {
  /** The desk's conclusion on each report it moved, by report id. */
  outcomes: Map<string, ReportOutcome>;
  questions: QuestionRecord[];
  levels: Map<string, Level>;
  /** Mechanics asking for Elite, by id, with the time they asked. */
  eliteRequests: Map<string, string>;
  levelChanges: LevelChangeRecord[];
}

export interface SecurityEvent {
  id: string;
  accountId: string;
  createdAt: string;
  type: string;
  detail: string;
  ip: string | null;
}

export interface AccountSupport {
  joined: Map<string, string>;
  sessionsValidFrom: Map<string, string>;
  securityLog: SecurityEvent[];
  /** Codes sent to a person's phone, by desk user and person ("desk:person"). */
  phoneCodes: Map<string, { code: string; until: number }>;
  /** Contact details a code opened, by desk user and person, until when. */
  detailsOpen: Map<string, number>;
  /** Messages the desk sent, as the mail and notification would carry them. */
  messages: { personId: string; fromId: string; subject: string; body: string; at: string }[];
  /** Accounts with a phone signed in to the app, which a code can reach. */
  phoneApp: Set<string>;
}

export interface PartsState {
  paidCents: number;
  returnableCents: number;
  nonReturnableCents: number;
  decision: 'KEEP' | 'RETURN' | null;
  returnedAt: string | null;
  restockingCents: number | null;
  restockingUnderReview: boolean;
}

/**
 * A filed completion summary: what the records answer shows, and who signed it, the directives
 * recorded with it and the correction that replaced it, from which `superseded` and `canCorrect`
 * are worked out for each reader.
 */
export type SummaryRecord = Omit<CompletionSummary, 'superseded' | 'canCorrect'> & {
  signedBy: string;
  adCompliance: unknown[];
  supersededBy: string | null;
};

export interface JobMoney {
  /** Parts money already paid to the mechanic, and how much of it cannot go back. */
  partsPaidCents: number;
  partsNonReturnableCents: number;
  /** The parts record of a cancelled job that had parts paid. */
  parts: PartsState | null;
  review: { rating: number; comment: string; at: string } | null;
  summaries: SummaryRecord[];
  /** The card payment page handed out and not yet paid. */
  checkout: string | null;
  paidAt: string | null;
}

export interface AnswerRecord {
  mechanicId: string;
  etaMinutes: number;
  arrivalAt: string | null;
  breakdown: QuoteBreakdown;
  partsNonReturnableCents: number;
  note: string;
  at: string;
}

/** A price change as kept: what the job answers, and the ask's parts behind its amount. */
export type PriceChangeRecord = PriceChange &
  Omit<PriceChangeAsk, 'reason' | 'hourlyRateCents'> & {
    hourlyRateCents: number;
    decidedBy: string | null;
  };

export interface JobDeal {
  answers: AnswerRecord[];
  agreedQuote: QuoteBreakdown | null;
  priceChanges: PriceChangeRecord[];
  operatorReview: { rating: number; comment: string; at: string } | null;
}

/** What the timeline records besides the statuses: money moving. */
export type TimelineEvent = Extract<TimelineEventCode, 'PAID' | 'REFUNDED' | 'CARD_HELD'>;

export type TimelineRecord = TimelineEntry & { status: JobStatus | TimelineEvent; note: string | null };

/**
 * A photo as kept: what the job answers (its `url` made from its file when answered) and its upload.
 * Its bytes are kept apart, in `Store.photoFiles`, so that the photo's record stays small.
 */
export type PhotoRecord = Omit<JobPhoto, 'url'> & {
  /** The key of its bytes in `Store.photoFiles`; null until they arrived. */
  file: string | null;
  contentType: string;
  caption: string | null;
  uploadedBy: string;
  confirmed: boolean;
  /** The secret part of the upload address. */
  uploadToken: string;
};

/** A photo's bytes, apart from its record, and the type they were sent as. */
export interface PhotoFile {
  contentType: string;
  bytes: Buffer;
}

/** A problem report as kept: what the job answers, and who filed it. */
export type IncidentRecord = IncidentReport & { reportedBy: string };

export interface JobSide {
  timeline: TimelineRecord[];
  photos: PhotoRecord[];
  incidents: IncidentRecord[];
  /** Up to when each side has read the conversation. */
  seen: { operator: string | null; mechanic: string | null };
  position: { latitude: number; longitude: number; at: string; etaAt: string | null } | null;
  /** The job's one arrival time (arrival.ts says which wins). */
  etaAt: string | null;
  /** The arrival time was told while the mechanic was on the way: it stands over later fixes. */
  etaToldOnTheWay?: boolean;
  blocked: boolean;
}

export type ProviderStepKind = 'card-hold' | 'pay' | 'add-card' | 'payouts' | 'identity' | 'dashboard';

export type ProviderOutcome = 'complete' | 'abandon';

export interface ProviderStep {
  kind: ProviderStepKind;
  accountId: string;
  /** The job of a card hold or a payment. */
  jobId: string | null;
  status: 'OPEN' | ProviderOutcome;
}

/** A job's hold on the operator's card: needed until the provider's page placed it. */
export interface CardHoldRecord {
  status: 'NEEDED' | 'HELD';
  amountCents: number | null;
  lastFailure: string | null;
}
