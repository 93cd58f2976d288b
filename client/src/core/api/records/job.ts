// The records in which the service hands jobs to the client, and their enumerations.
// Money is integer cents (fields ending in `Cents`), distances are statute miles and times are
// ISO 8601 texts. An optional field may be missing or null; a missing flag counts as false.

export type JobStatus = 'SUBMITTED' | 'MATCHED' | 'EN_ROUTE' | 'IN_PROGRESS' | 'COMPLETE' | 'CANCELLED';

/** Events that appear in a job's timeline beside the statuses. */
export type TimelineEventCode = 'PRICE' | 'BLOCKED' | 'CARD_HELD' | 'PAID' | 'UNPAID' | 'REFUNDED';

export type Urgency = 'GROUNDED_NOW' | 'WITHIN_24H' | 'SCHEDULING_AHEAD';

/** FIRST: the first qualified mechanic to accept takes the job; CHOOSE: the operator picks a quote. */
export type MatchMode = 'FIRST' | 'CHOOSE';

/** How the signed-in user stands to one job; absent for candidates and anyone not party to it. */
export type ViewerRole = 'OPERATOR' | 'MECHANIC' | 'ADMIN';

export type PaymentStatus = 'PAID' | 'UNPAID' | 'REFUNDED';
export type PriceChangeStatus = 'PENDING' | 'APPROVED' | 'DECLINED' | 'WITHDRAWN';
export type PartsDecision = 'KEEP' | 'RETURN';
export type WantedSlot = 'ANY' | 'MORNING' | 'AFTERNOON';
export type Certification = 'Airframe' | 'Powerplant' | 'Avionics';
export type InspectionType = 'ANNUAL' | 'HUNDRED_HOUR' | 'PROGRESSIVE';
export type IncidentCategory = 'SAFETY' | 'CONDUCT' | 'PAYMENT' | 'OTHER';
export type IncidentStatus = 'OPEN' | 'ACKNOWLEDGED' | 'CLOSED';

export type WorkType = 'REPAIR' | 'ANNUAL' | 'HUNDRED_HOUR' | 'MAJOR_REPAIR' | 'PRE_BUY' | 'FERRY_PERMIT';
export type CoveredOperation = 'PART_135' | 'PART_121' | 'AIR_TOUR';
export type PassengerSeats = 'NINE_OR_FEWER' | 'TEN_OR_MORE';
export type MaintenanceData = 'MANUAL' | 'PARTS_CATALOG' | 'WIRING' | 'SUBSCRIPTION' | 'NONE';
export type RampAccess = 'OPEN' | 'CALL_AHEAD' | 'NOT_SURE';
export type HangarAvailable = 'YES' | 'NO' | 'NOT_SURE';

/** A point on the map in degrees. */
export interface LatLng {
  latitude: number;
  longitude: number;
}

export interface FirstCall {
  /** When the first-call window ends. */
  until: string;
  /** True when the signed-in mechanic holds it. */
  mine?: boolean | null;
}

export interface QuoteBreakdown {
  hourlyRateCents: number;
  /** Hours in tenths: 25 is 2.5 hours. */
  hoursTenths: number;
  callOutCents: number;
  partsCents: number;
}

/** A mechanic's answer to a CHOOSE job: as listed for the operator, or as the mechanic's own. */
export interface JobResponse {
  mechanicId?: string;
  name?: string;
  homeBase?: string | null;
  miles?: number | null;
  isIA?: boolean | null;
  avgRating?: number | null;
  reviewCount?: number | null;
  topRated?: boolean | null;
  arrivesBy?: string | null;
  quoteCents: number | null;
  /** What the operator would pay in all. */
  totalCents?: number | null;
  breakdown?: QuoteBreakdown | null;
  partsNonReturnableCents?: number | null;
  note?: string | null;
  // The mechanic's own answer also carries these.
  etaMinutes?: number | null;
  /** For planned jobs: the day and time the mechanic names. */
  arrivalAt?: string | null;
  /** When the answer was sent. */
  at?: string | null;
}

export interface PriceChange {
  id: string;
  status: PriceChangeStatus;
  /** The extra asked. */
  amountCents: number;
  /** The service's summary of the ask. */
  description: string;
  /** The mechanic's own words. */
  reason: string;
  /** Who decided; absent while pending. */
  decidedBy?: string | null;
}

export interface PartsRecord {
  canDecide?: boolean | null;
  canConfirmReturn?: boolean | null;
  decision?: PartsDecision | null;
  paidCents: number;
  returnableCents: number;
  nonReturnableCents: number;
  returnedAt?: string | null;
  restockingCents?: number | null;
  restockingUnderReview?: boolean | null;
}

/** Who sent a message: a user role, or YOU on a copy still waiting to send. */
export type ChatSenderRole = 'MECHANIC' | 'OPERATOR' | 'ADMIN' | 'OWNER' | 'DEVELOPER' | 'YOU';

export interface ChatMessage {
  /** A copy made on the device before delivery has an id beginning with "pending-". */
  id: string;
  senderRole: ChatSenderRole;
  senderName: string;
  body: string;
  at: string;
  mine?: boolean | null;
  /** Not yet delivered. */
  pending?: boolean | null;
}

export interface TimelineEntry {
  id: string;
  status: JobStatus | TimelineEventCode;
  note?: string | null;
  at: string;
}

/** The mechanic's chosen work, carried beside the board's data. */
export interface WorkChoicesSummary {
  applied: boolean;
  summary: string;
}

export interface JobReference {
  label: string;
  url: string;
  note?: string | null;
}

export interface MechanicPosition {
  latitude: number;
  longitude: number;
  /** When the fix was taken. */
  at: string;
  etaAt?: string | null;
}

export interface AssignedMechanic {
  id: string;
  fullName: string;
  homeBase?: string | null;
  phone?: string | null;
}

export interface ContactWindow {
  messagesOpen: boolean;
  /** The calling stage; calls are offered in "open" and "limited". */
  stage: string;
  note?: string | null;
}

/** One job as the job page reads it. */
export interface Job {
  id: string;
  tail: string;
  status: JobStatus;
  viewerRole?: ViewerRole | null;
  postedByYou?: boolean | null;
  isAssigned?: boolean | null;
  matchMode?: MatchMode | null;
  urgency: Urgency;
  airport: string;
  airportName: string;
  locationAddress?: string | null;
  aircraftLocation?: LatLng | null;
  aircraftPinned?: boolean | null;
  aircraft: string;
  issue: string;
  certs: string;
  requiresIA?: boolean | null;
  workTypeLabel?: string | null;
  wantedLine?: string | null;
  wantedFrom?: string | null;
  wantedSlot?: WantedSlot | null;
  planned?: boolean | null;
  part135Line?: string | null;
  coveredTag?: string | null;
  siteLines?: string[] | null;
  registry?: { line: string; note?: string | null } | null;
  references?: JobReference[] | null;
  referencesNote?: string | null;
  postedAt: string;
  etaAt?: string | null;
  mechanicPosition?: MechanicPosition | null;
  distanceFromYou?: { miles: number; radiusMiles?: number | null } | null;
  firstCall?: FirstCall | null;
  /** true: nearby mechanics were told; false: none in range was reached; absent: nothing said. */
  told?: boolean | null;
  held?: boolean | null;
  onHold?: boolean | null;
  onHoldMessage?: string | null;
  askedStillNeeded?: boolean | null;
  responses?: JobResponse[] | null;
  myResponse?: JobResponse | null;
  quoteDefaults?: { hourlyRateCents: number; callOutCents: number } | null;
  agreedQuote?: { breakdown: QuoteBreakdown } | null;
  /** The budget, or the agreed price once assigned. */
  budgetCents: number | null;
  chargeCents?: number | null;
  discountCents?: number | null;
  partsCents?: number | null;
  youKeepCents?: number | null;
  feePct?: number | null;
  /** The display name of the level whose fee `feePct` is, when the mechanic's level sets it. */
  feeLevelName?: string | null;
  deductionLabel?: string | null;
  paymentStatus?: PaymentStatus | null;
  payDueAt?: string | null;
  inCollections?: boolean | null;
  payoutSent?: boolean | null;
  cardHold?: { needed: boolean; amountCents: number | null; lastFailure?: string | null } | null;
  cancellationFee?: { cents: number; settled: boolean } | null;
  priceChanges?: PriceChange[] | null;
  parts?: PartsRecord | null;
  mechanic?: AssignedMechanic | null;
  contact?: { name: string; phone?: string | null } | null;
  contactWindow?: ContactWindow | null;
  messages?: ChatMessage[] | null;
  chatUnread?: number | null;
  operatorRating?: { avg: number; count: number } | null;
  ratedOperator?: boolean | null;
  reviewed?: boolean | null;
  closedOut?: boolean | null;
  canAddPhotos?: boolean | null;
  canReadRecords?: boolean | null;
  timeline?: TimelineEntry[] | null;
}

/** One row of the board and of the user's own jobs. */
export interface JobListItem {
  id: string;
  tail: string;
  status: JobStatus;
  urgency: Urgency;
  matchMode?: MatchMode | null;
  airport: string;
  airportName?: string | null;
  aircraft: string;
  issue: string;
  postedAt: string;
  finishedAt?: string | null;
  paymentStatus?: PaymentStatus | null;
  budgetCents: number | null;
  workTypeTag?: string | null;
  part135?: boolean | null;
  coveredTag?: string | null;
  emergencyMaintenance?: boolean | null;
  /** The service's distance from the mechanic's base to the airport. */
  miles?: number | null;
  /** Present only when the job lies beyond the mechanic's travel radius; holds that radius. */
  beyondRadiusMiles?: number | null;
  wantedLine?: string | null;
  firstCall?: FirstCall | null;
  /** Set when the signed-in mechanic has answered this CHOOSE job. */
  answered?: { quoteCents: number | null } | null;
  /** The airport's point. */
  lat?: number | null;
  lng?: number | null;
}

/** The board's whole answer: its jobs, and the work-choices summary, read where it is used. */
export interface BoardAnswer {
  data: JobListItem[];
  workChoices?: unknown;
}

export interface JobChat {
  viewerRole: ViewerRole;
  tail: string;
  airport: string;
  status: JobStatus;
  mechanic?: { name: string } | null;
  operatorName?: string | null;
  seen?: { mechanic?: string | null; operator?: string | null } | null;
  notice?: string | null;
  messages: ChatMessage[];
  open: boolean;
  closedNote?: string | null;
}

export interface MechanicClaim {
  label: string;
  strong?: boolean | null;
}

export interface MechanicReview {
  id: string;
  rating: number;
  comment?: string | null;
  at: string;
}

export interface MechanicPublicProfile {
  fullName: string;
  homeBase?: string | null;
  serviceRadius?: string | null;
  ratings?: string | null;
  isIA?: boolean | null;
  isAvailable?: boolean | null;
  yearsExperience?: number | null;
  reviewCount: number;
  avgRating: number | null;
  topRated?: boolean | null;
  claims?: MechanicClaim[] | null;
  certificateVerified?: boolean | null;
  reviews?: MechanicReview[] | null;
}

/** What cancelling costs now, as the service quotes it. */
export interface CancellationTerms {
  explanation: string;
  allowed: boolean;
  feeCents: number;
}

export interface InvoiceLine {
  label: string;
  amountCents: number;
}

export interface Invoice {
  number: string;
  /** REFUNDED marks a refunded invoice. */
  status: string;
  seller: { name: string; operatedBy: string };
  paidAt: string | null;
  billTo: { name: string; company: string | null };
  mechanic: { name: string; certificate: string | null } | null;
  lines: InvoiceLine[];
  discountCents: number;
  totalCents: number;
  taxNote: string;
}

export interface JobPhoto {
  id: string;
  /** The image on the object-storage host; null when it cannot be shown. */
  url: string | null;
  caption?: string | null;
  uploadedByName: string;
  uploadedByRole: string;
  at: string;
}

export interface IncidentReport {
  id: string;
  category: IncidentCategory;
  description: string;
  status: IncidentStatus;
  at: string;
}

export interface PostedJob {
  id: string;
  cardHoldUrl?: string | null;
}

export interface Approver {
  name: string;
  kindLabel: string;
  ratings: string;
  heldIA: boolean;
  certificateNumber: string;
  iaClaimedButLapsed?: boolean;
}

export interface CloseOutTerms {
  approver: Approver;
  attestation: string;
  maxAdRows: number;
  money: {
    paid: boolean;
    priceCents: number;
    youKeepCents: number;
    mayChargeSavedCard: boolean;
  } | null;
}

export interface DirectiveCompliance {
  adNumber: string;
  method: string;
  description: string;
  recurring: boolean;
  nextDueAt: string;
  nextDueAtHours: string;
}

export interface CompletionSummary {
  id: string;
  summary: string;
  signedOffAt: string;
  approver: { name: string; certificateNumber: string; heldIA: boolean };
  inspectionType: InspectionType | '' | null;
  aircraftTimeInService: number | null;
  workCompletedAt: string | null;
  performedByName: string | null;
  hoursLabor: number | null;
  partsUsed: string | null;
  labourCents: number | null;
  partsCents: number | null;
  totalCents: number | null;
  superseded: boolean;
  correctionReason: string | null;
  canCorrect: boolean;
}

export interface RecordsAnswer {
  notice: string;
  records: CompletionSummary[];
}

/** The answer of a card hold: the provider's page to open, or a message when none is needed. */
export interface CardHoldAnswer {
  url?: string;
  message?: string;
}

export interface CheckoutAnswer {
  checkoutUrl: string;
}

export interface CancelAnswer {
  /** The operator's money went back. */
  refunded: boolean;
}

export interface PartsReturnedAnswer {
  refundedCents: number;
  /** The restocking fee waits for the desk's decision. */
  underReview: boolean;
}

/** Where a photo's bytes go before it is confirmed. */
export interface PhotoUpload {
  uploadUrl: string;
  contentType: string;
  photoId: string;
}

/** The text fields of a summary, as typed. */
export const SUMMARY_TEXT_FIELDS = [
  'workPerformed',
  'inspectionType',
  'aircraftTimeInService',
  'workCompletedAt',
  'performedByName',
  'hoursLabor',
  'partsUsed',
  'labourCost',
  'partsCost',
  'totalCost',
] as const;

export type SummaryTextField = (typeof SUMMARY_TEXT_FIELDS)[number];

/** A summary being written: a field never touched may be absent. */
export type SummaryEntry = Partial<Record<SummaryTextField, string>> & { confirmLogbookEntries: boolean };

/** The body of a close-out: the summary as typed and the directives complied with. */
export interface CloseOutEntry extends SummaryEntry {
  adCompliance: DirectiveCompliance[];
}

/**
 * A job post's fields as the operator fills them in: texts as typed (the tail and airport are
 * tidied before sending), an unanswered choice as ''. The fields of hidden sections are sent too;
 * the service sorts out which apply.
 */
export interface JobPostFields {
  tailNumber: string;
  airportCode: string;
  locationAddress: string;
  aircraftMakeModel: string;
  issueDescription: string;
  urgency: Urgency;
  certifications: Certification[];
  requiresIA: boolean;
  part135: boolean;
  coveredOperation: CoveredOperation;
  passengerSeats: PassengerSeats | '';
  operatorSupervises: boolean;
  emergencyMaintenance: boolean;
  workType: WorkType;
  rampAccess: RampAccess | '';
  hangar: HangarAvailable | '';
  maintenanceData: MaintenanceData[];
  /** The days wanted, YYYY-MM-DD, for a job scheduled ahead. */
  wantedFrom: string;
  wantedTo: string;
  wantedSlot: WantedSlot;
  matchMode: MatchMode;
  /** Dollars as typed, like "$1,200"; empty for none. */
  budget: string;
  contactName: string;
  contactPhone: string;
  contactEmail: string;
  operatorName: string;
  textUpdates: boolean;
}

/** The body of a new post: its fields, and the aircraft's spot when a pin was dropped. */
export interface JobPostRequest extends JobPostFields {
  aircraftLat?: number;
  aircraftLng?: number;
}

/** The body of a mechanic's ask for more money while the job is under way. */
export interface PriceChangeAsk {
  /** Extra hours in tenths: 15 is 1.5 hours. */
  extraHoursTenths: number;
  extraPartsCents: number;
  nonReturnablePartsCents: number;
  reason: string;
  /** The rate per hour, sent only when the job has no agreed rate. */
  hourlyRateCents?: number;
}

/** The body of a correction: the summary as typed, the summary it replaces and why. */
export interface SummaryCorrection extends SummaryEntry {
  supersedesId: string;
  correctionReason: string;
}
