// The service's methods as data: one row per request the client makes, naming the HTTP method,
// the path under the API base, the body members in the order they are sent, the query and what
// the call resolves to. ApiClient turns each row into a method; the few methods that do more than
// one exchange (sign-out, cache writes, the photo upload, the chat queue) name their row too.
//
// Every row whose call resolves to something has a shape, checked on each answer, so that a screen
// never meets an answer of another kind than its type says and no screen checks a row again: at
// least the answer's kind (a record, a list, text), and its members too where a wrong one would
// reach beyond the line that shows it: an answer kept in the cache, one the board, a job or the
// session is built from, and the service's words a screen shows as they come. A row that may
// resolve to null has an optional shape; a row resolving to nothing has none.
import type {
  BlockedPerson,
  DeletionCheck,
  DevicesAnswer,
  Me,
  MechanicApplicationFields,
  ProfileChange,
  SessionAnswer,
  TwoStepState,
} from './records/account';
import type {
  DesktopAlertsAnswer,
  FirstCallsAnswer,
  PositionFix,
  ActivityEvent,
  FleetAnswer,
} from './records/board';
import type {
  BoardAnswer,
  CancelAnswer,
  CancellationTerms,
  CardHoldAnswer,
  ChatMessage,
  CheckoutAnswer,
  CloseOutEntry,
  CloseOutTerms,
  IncidentReport,
  Invoice,
  Job,
  JobChat,
  JobListItem,
  JobPhoto,
  JobPostRequest,
  MechanicPublicProfile,
  PartsReturnedAnswer,
  PhotoUpload,
  PostedJob,
  PriceChangeAsk,
  QuoteBreakdown,
  RecordsAnswer,
  SummaryEntry,
} from './records/job';
import type {
  AircraftRegistryRecord,
  AirportPoint,
  AirportSuggestion,
  MechanicsNearAnswer,
  ServiceFees,
} from './records/lookups';
import type {
  AvailabilityAnswer,
  CoveredWorkEligibility,
  InsuranceForm,
  InsuranceRecord,
  LadderLevel,
  NearbyAirport,
  NotifyPrefs,
  NotifyPrefsChange,
  RatingSummary,
  RatingsAsk,
  RatingsOnFile,
  WorkChoicesChange,
  WorkChoicesInfo,
  WorkingFromInfo,
} from './records/workSettings';
import type {
  Card,
  CsvExport,
  EarningsFigures,
  EarningsLedger,
  ProviderPage,
  SpendFigures,
  SpendLedger,
  WalletSummary,
} from './records/money';
import type { HelpInfo } from './records/help';
import type { MessageAnswer } from './records/message';
import type {
  CertCheckAnswer,
  DeskJob,
  DeskOverviewData,
  MatchAnswer,
  ReconcileAnswer,
  StatusChangeAnswer,
} from './records/desk';
import type {
  AccountLookupAnswer,
  MonitoredChat,
  PeopleAnswer,
  PersonProfile,
  SupportAnswer,
} from './records/deskPeople';
import type {
  DeskLevelsData,
  DeskReportsData,
  EliteDecided,
  FaqAnswerSent,
  FaqQuestionsData,
  FaqReply,
  LevelChangeSettled,
} from './records/deskCasework';
import type { AuditAnswer } from './records/deskAudit';
import type { InvitesAnswer, MadeInvite } from './records/deskInvites';
import type { BusinessFigures, LinkFigures, PlatformMoney } from './records/deskBusiness';
import type { PricingChange, PricingSettings } from './records/deskPricing';
import type { ConfigStepResult, DeskConfigData, RetryAnswer, SystemStatusData } from './records/deskConfig';

import {
  BLOCKS_SHAPE,
  BOARD_SHAPE,
  FIRST_CALLS_SHAPE,
  JOB_LIST_SHAPE,
  JOB_SHAPE,
  LIST_SHAPE,
  ME_SHAPE,
  MESSAGE_SHAPE,
  OPTIONAL_RECORD_SHAPE,
  RECORD_SHAPE,
  RECONCILE_SHAPE,
  SERVICE_FEES_SHAPE,
  type AnswerShape,
  type MemberShape,
} from './answerShape';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/**
 * A body or query member: "name" always, "name?" only when the argument is given (not undefined,
 * null or empty text), "...name" (bodies only) the members of a record argument in their order.
 * In a query, "key=name" sends the argument under another key.
 */
export type MemberSpec = string;

/** A query member whose value is worked out from the arguments. */
export interface ComputedQuery {
  key: string;
  value: (args: Record<string, unknown>) => string | null;
}

/** "envelope" is the whole answer, for a row whose answer carries more beside its data. */
export type ResultSpec = 'data' | 'nothing' | 'envelope' | `data.${string}`;

export interface RouteSpec {
  method: HttpMethod;
  /** "{name}" stands for an argument, always percent-encoded. */
  path: string;
  /** The argument names, in the order of the method's arguments. */
  params: readonly string[];
  /** The method takes one record whose members are the named params. */
  argsObject?: boolean;
  defaults?: Readonly<Record<string, unknown>>;
  /** JSON members in the order sent; absent means no body and no "Content-Type"; [] sends {}. */
  body?: readonly MemberSpec[];
  query?: readonly (MemberSpec | ComputedQuery)[];
  /** What the call resolves to; "data" unless said. */
  result?: ResultSpec;
  /** A 404, or any failure, resolves to null instead of failing. */
  nullOn?: 404 | 'failure';
  /** The answer carries the session token, which is stored. */
  signsIn?: boolean;
  /** The shape the result must have; an answer of another shape fails as the service's error. */
  shape?: AnswerShape | MemberShape;
}

/** A row, carrying the method's argument and result types for the typed facade. */
export interface Route<A extends unknown[], R> extends RouteSpec {
  readonly types?: (...args: A) => R;
}

function route<A extends unknown[], R>(spec: RouteSpec): Route<A, R> {
  return spec;
}

/** One decimal, always written: 39.74 gives "39.7", -105 gives "-105.0". */
export function oneDecimal(value: number): string {
  return (Math.round(value * 10) / 10).toFixed(1);
}

type Id = string;
type Filters<K extends string> = Partial<Record<K, string | boolean | null>>;

// prettier-ignore
export const ROUTES = {
  // Sign-in and account
  signIn: route<[email: string, password: string, deviceLabel: string], SessionAnswer>({
    method: 'POST', path: '/auth/session', params: ['email', 'password', 'deviceLabel'],
    body: ['email', 'password', 'deviceLabel'], signsIn: true, shape: RECORD_SHAPE,
  }),
  completeMfa: route<[challengeToken: string, code: string, deviceLabel: string], SessionAnswer>({
    method: 'POST', path: '/auth/session/mfa', params: ['challengeToken', 'code', 'deviceLabel'],
    body: ['challengeToken', 'code', 'deviceLabel'], signsIn: true, shape: RECORD_SHAPE,
  }),
  signUp: route<[fullName: string, email: string, password: string, deviceLabel: string], SessionAnswer>({
    method: 'POST', path: '/auth/signup', params: ['fullName', 'email', 'password', 'deviceLabel'],
    body: ['fullName', 'email', 'password', 'deviceLabel'], signsIn: true, shape: RECORD_SHAPE,
  }),
  applyAsMechanic: route<[form: MechanicApplicationFields, deviceLabel: string], SessionAnswer>({
    method: 'POST', path: '/auth/signup/mechanic', params: ['form', 'deviceLabel'],
    body: ['...form', 'deviceLabel'], signsIn: true, shape: RECORD_SHAPE,
  }),
  requestPasswordReset: route<[email: string], MessageAnswer>({
    method: 'POST', path: '/auth/password-reset', params: ['email'], body: ['email'], shape: MESSAGE_SHAPE,
  }),
  signOut: route<[], void>({ method: 'DELETE', path: '/auth/session', params: [], result: 'nothing' }),
  signOutEverywhere: route<[], void>({ method: 'DELETE', path: '/me/devices', params: [], result: 'nothing' }),
  me: route<[], Me>({ method: 'GET', path: '/me', params: [], shape: ME_SHAPE }),
  markTutorialSeen: route<[], void>({ method: 'POST', path: '/me/tutorial', params: [], body: [], result: 'nothing' }),
  updateProfile: route<[changes: ProfileChange], void>({
    method: 'PATCH', path: '/me', params: ['changes'], body: ['...changes'], result: 'nothing',
  }),
  devices: route<[], DevicesAnswer>({ method: 'GET', path: '/me/devices', params: [], shape: RECORD_SHAPE }),
  revokeDevice: route<[deviceId: Id], void>({
    method: 'DELETE', path: '/me/devices/{deviceId}', params: ['deviceId'], result: 'nothing',
  }),
  deletionCheck: route<[], DeletionCheck>({ method: 'GET', path: '/me/deletion', params: [], shape: RECORD_SHAPE }),
  deleteAccount: route<[password: string], MessageAnswer>({
    method: 'POST', path: '/me/deletion', params: ['password'], body: ['password'], shape: MESSAGE_SHAPE,
  }),
  twoStep: route<[], TwoStepState>({ method: 'GET', path: '/me/two-step', params: [], shape: RECORD_SHAPE }),
  twoStepAction: route<[action: string, code?: string], TwoStepState>({
    method: 'POST', path: '/me/two-step', params: ['action', 'code'], body: ['action', 'code?'], shape: RECORD_SHAPE,
  }),
  resendEmailConfirmation: route<[], MessageAnswer>({
    method: 'POST', path: '/me/email-confirmation', params: [], shape: MESSAGE_SHAPE,
  }),
  blocks: route<[], BlockedPerson[]>({
    method: 'GET', path: '/me/blocks', params: [], result: 'data.blocks', shape: BLOCKS_SHAPE,
  }),
  unblock: route<[blockId: Id], void>({
    method: 'DELETE', path: '/me/blocks/{blockId}', params: ['blockId'], result: 'nothing',
  }),

  // Board, lists and alerts
  refreshBoard: route<[options?: { all?: boolean }], BoardAnswer>({
    method: 'GET', path: '/jobs', params: ['all'], argsObject: true, result: 'envelope', shape: BOARD_SHAPE,
    query: [{ key: 'all', value: (a) => (a.all === true ? '1' : null) }],
  }),
  refreshMine: route<[], JobListItem[]>({ method: 'GET', path: '/me/jobs', params: [], shape: JOB_LIST_SHAPE }),
  desktopAlerts: route<[since?: string | null], DesktopAlertsAnswer>({
    method: 'GET', path: '/me/alerts', params: ['since'], query: ['since?'], shape: RECORD_SHAPE,
  }),
  firstCalls: route<[], FirstCallsAnswer>({
    method: 'GET', path: '/me/first-calls', params: [], shape: FIRST_CALLS_SHAPE,
  }),
  activity: route<[], ActivityEvent[]>({ method: 'GET', path: '/me/activity', params: [], shape: LIST_SHAPE }),
  aircraft: route<[], FleetAnswer>({ method: 'GET', path: '/me/aircraft', params: [], shape: RECORD_SHAPE }),

  // One job
  refreshJob: route<[jobId: Id], Job>({ method: 'GET', path: '/jobs/{jobId}', params: ['jobId'], shape: JOB_SHAPE }),
  postJob: route<[form: JobPostRequest], PostedJob>({
    method: 'POST', path: '/jobs', params: ['form'], body: ['...form'], shape: RECORD_SHAPE,
  }),
  acceptJob: route<[jobId: Id], MessageAnswer>({
    method: 'POST', path: '/jobs/{jobId}/acceptance', params: ['jobId'], shape: MESSAGE_SHAPE,
  }),
  respondToJob: route<
    [jobId: Id, etaMinutes: number, breakdown: QuoteBreakdown, note: string, partsNonReturnableCents?: number, arrivalAt?: string | null],
    void
  >({
    method: 'PUT', path: '/jobs/{jobId}/responses',
    params: ['jobId', 'etaMinutes', 'breakdown', 'note', 'partsNonReturnableCents', 'arrivalAt'],
    defaults: { partsNonReturnableCents: 0 },
    body: ['etaMinutes', 'arrivalAt?', '...breakdown', 'partsNonReturnableCents', 'note'], result: 'nothing',
  }),
  withdrawResponse: route<[jobId: Id], void>({
    method: 'DELETE', path: '/jobs/{jobId}/responses', params: ['jobId'], result: 'nothing',
  }),
  chooseMechanic: route<[jobId: Id, mechanicId: Id, quoteCents: number | null], string>({
    method: 'POST', path: '/jobs/{jobId}/choice', params: ['jobId', 'mechanicId', 'quoteCents'],
    body: ['mechanicId', 'quoteCents'], result: 'data.message', shape: 'text',
  }),
  askForMore: route<[jobId: Id, ask: PriceChangeAsk], void>({
    method: 'POST', path: '/jobs/{jobId}/price-changes', params: ['jobId', 'ask'], body: ['...ask'], result: 'nothing',
  }),
  takeBackAsk: route<[jobId: Id], void>({
    method: 'DELETE', path: '/jobs/{jobId}/price-changes', params: ['jobId'], result: 'nothing',
  }),
  answerPriceChange: route<[jobId: Id, changeId: Id, approve: boolean], void>({
    method: 'POST', path: '/jobs/{jobId}/price-changes/{changeId}', params: ['jobId', 'changeId', 'approve'],
    body: ['approve'], result: 'nothing',
  }),
  advanceJob: route<[jobId: Id, status: string, position?: PositionFix | null], void>({
    method: 'POST', path: '/jobs/{jobId}/progress', params: ['jobId', 'status', 'position'],
    body: ['status', 'position?'], result: 'nothing',
  }),
  setEta: route<[jobId: Id, eta: string], void>({
    method: 'PUT', path: '/jobs/{jobId}/eta', params: ['jobId', 'eta'], body: ['eta'], result: 'nothing',
  }),
  sharePosition: route<[jobId: Id, fix: PositionFix], void>({
    method: 'PUT', path: '/jobs/{jobId}/position', params: ['jobId', 'fix'], body: ['...fix'], result: 'nothing',
  }),
  stopSharingPosition: route<[jobId: Id], void>({
    method: 'DELETE', path: '/jobs/{jobId}/position', params: ['jobId'], result: 'nothing',
  }),
  jobChat: route<[jobId: Id], JobChat>({
    method: 'GET', path: '/jobs/{jobId}/chat', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  sendMessage: route<[jobId: Id, body: string], ChatMessage>({
    method: 'POST', path: '/jobs/{jobId}/messages', params: ['jobId', 'body'], body: ['body'], shape: RECORD_SHAPE,
  }),
  photos: route<[jobId: Id], JobPhoto[]>({
    method: 'GET', path: '/jobs/{jobId}/photos', params: ['jobId'], shape: LIST_SHAPE,
  }),
  incidents: route<[jobId: Id], IncidentReport[]>({
    method: 'GET', path: '/jobs/{jobId}/incidents', params: ['jobId'], shape: LIST_SHAPE,
  }),
  reportIncident: route<[jobId: Id, category: string, description: string], void>({
    method: 'POST', path: '/jobs/{jobId}/incidents', params: ['jobId', 'category', 'description'],
    body: ['category', 'description'],
  }),
  holdCard: route<[jobId: Id], CardHoldAnswer>({
    method: 'POST', path: '/jobs/{jobId}/card-hold', params: ['jobId'], body: [], shape: RECORD_SHAPE,
  }),
  blockOtherParty: route<[jobId: Id], string>({
    method: 'POST', path: '/jobs/{jobId}/block', params: ['jobId'], body: [], result: 'data.message', shape: 'text',
  }),
  keepJobOpen: route<[jobId: Id], string>({
    method: 'POST', path: '/jobs/{jobId}/still-needed', params: ['jobId'], body: [], result: 'data.message',
    shape: 'text',
  }),
  mechanic: route<[mechanicId: Id], MechanicPublicProfile>({
    method: 'GET', path: '/mechanics/{mechanicId}', params: ['mechanicId'], shape: RECORD_SHAPE,
  }),
  cancellationTerms: route<[jobId: Id], CancellationTerms>({
    method: 'GET', path: '/jobs/{jobId}/cancellation', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  cancelJob: route<[jobId: Id, quotedFeeCents: number], CancelAnswer>({
    method: 'POST', path: '/jobs/{jobId}/cancellation', params: ['jobId', 'quotedFeeCents'], body: ['quotedFeeCents'],
    shape: RECORD_SHAPE,
  }),
  decideParts: route<[jobId: Id, choice: string], void>({
    method: 'POST', path: '/jobs/{jobId}/parts', params: ['jobId', 'choice'], body: ['choice'], result: 'nothing',
  }),
  confirmPartsReturned: route<[jobId: Id, restockingCents: number], PartsReturnedAnswer>({
    method: 'POST', path: '/jobs/{jobId}/parts/returned', params: ['jobId', 'restockingCents'], body: ['restockingCents'],
    shape: RECORD_SHAPE,
  }),
  startPayment: route<[jobId: Id], CheckoutAnswer>({
    method: 'POST', path: '/jobs/{jobId}/payment', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  invoice: route<[jobId: Id], Invoice | null>({
    method: 'GET', path: '/jobs/{jobId}/invoice', params: ['jobId'], result: 'data.invoice', nullOn: 404,
    shape: OPTIONAL_RECORD_SHAPE,
  }),
  emailInvoice: route<[jobId: Id], string>({
    method: 'POST', path: '/jobs/{jobId}/invoice/email', params: ['jobId'], body: [], result: 'data.message',
    shape: 'text',
  }),
  leaveReview: route<[jobId: Id, rating: number, comment: string], void>({
    method: 'POST', path: '/jobs/{jobId}/reviews', params: ['jobId', 'rating', 'comment'], body: ['rating', 'comment'],
    result: 'nothing',
  }),
  rateOperator: route<[jobId: Id, rating: number, comment: string], void>({
    method: 'POST', path: '/jobs/{jobId}/operator-review', params: ['jobId', 'rating', 'comment'],
    body: ['rating', 'comment'], result: 'nothing',
  }),
  closeOutTerms: route<[jobId: Id], CloseOutTerms>({
    method: 'GET', path: '/jobs/{jobId}/close-out', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  closeOut: route<[jobId: Id, entry: CloseOutEntry], void>({
    method: 'POST', path: '/jobs/{jobId}/close-out', params: ['jobId', 'form'], body: ['...form'], result: 'nothing',
  }),
  correctSummary: route<[jobId: Id, supersedesId: Id, correctionReason: string, form: SummaryEntry], void>({
    method: 'POST', path: '/jobs/{jobId}/corrections', params: ['jobId', 'supersedesId', 'correctionReason', 'form'],
    body: ['...form', 'supersedesId', 'correctionReason'], result: 'nothing',
  }),
  records: route<[jobId: Id], RecordsAnswer>({
    method: 'GET', path: '/jobs/{jobId}/records', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  followJobOnLockScreen: route<[jobId: Id, token: string], void>({
    method: 'PUT', path: '/jobs/{jobId}/live-activity', params: ['jobId', 'token'], body: ['token'], result: 'nothing',
  }),
  stopFollowingJobOnLockScreen: route<[jobId: Id], void>({
    method: 'DELETE', path: '/jobs/{jobId}/live-activity', params: ['jobId'], result: 'nothing',
  }),

  // Look-ups
  serviceFees: route<[], ServiceFees | null>({
    method: 'GET', path: '/service-fees', params: [], nullOn: 'failure', shape: SERVICE_FEES_SHAPE,
  }),
  ladder: route<[], LadderLevel[]>({ method: 'GET', path: '/ladder', params: [], shape: LIST_SHAPE }),
  airportPoint: route<[code: string], AirportPoint | null>({
    method: 'GET', path: '/airports', params: ['code'], query: ['point=code'], shape: OPTIONAL_RECORD_SHAPE,
  }),
  mechanicsNear: route<[code: string], MechanicsNearAnswer | null>({
    method: 'GET', path: '/airports', params: ['code'], query: ['near=code'], shape: OPTIONAL_RECORD_SHAPE,
  }),
  searchAirports: route<[text: string], AirportSuggestion[]>({
    method: 'GET', path: '/airports', params: ['text'], query: ['q=text'], shape: LIST_SHAPE,
  }),
  lookupAircraft: route<[tail: string], AircraftRegistryRecord | null>({
    method: 'GET', path: '/aircraft', params: ['tail'], query: ['tail'], nullOn: 404, shape: OPTIONAL_RECORD_SHAPE,
  }),

  // The mechanic's work settings and level
  setAvailability: route<[available: boolean], AvailabilityAnswer>({
    method: 'PUT', path: '/me/availability', params: ['available'], body: ['available'], shape: RECORD_SHAPE,
  }),
  notifyPrefs: route<[], NotifyPrefs>({ method: 'GET', path: '/me/notifications', params: [], shape: RECORD_SHAPE }),
  setNotifyPrefs: route<[prefs: NotifyPrefsChange], NotifyPrefs>({
    method: 'PUT', path: '/me/notifications', params: ['prefs'], body: ['...prefs'], shape: RECORD_SHAPE,
  }),
  workChoices: route<[], WorkChoicesInfo | null>({
    method: 'GET', path: '/me/work', params: [], nullOn: 404, shape: OPTIONAL_RECORD_SHAPE,
  }),
  setWorkChoices: route<[choices: WorkChoicesChange], WorkChoicesInfo>({
    method: 'PUT', path: '/me/work', params: ['choices'], body: ['...choices'], shape: RECORD_SHAPE,
  }),
  drugProgram: route<[], CoveredWorkEligibility | null>({
    method: 'GET', path: '/me/part-135', params: [], nullOn: 404, shape: OPTIONAL_RECORD_SHAPE,
  }),
  setDrugProgram: route<[inProgram: boolean], CoveredWorkEligibility>({
    method: 'PUT', path: '/me/part-135', params: ['inProgram'], body: ['inProgram'], shape: RECORD_SHAPE,
  }),
  workingFrom: route<[], WorkingFromInfo | null>({
    method: 'GET', path: '/me/working-from', params: [], nullOn: 404, shape: OPTIONAL_RECORD_SHAPE,
  }),
  airportsNearMe: route<[lat: number, lng: number], { nearest: NearbyAirport[] }>({
    method: 'GET', path: '/me/working-from', params: ['lat', 'lng'],
    query: [{ key: 'near', value: (a) => `${oneDecimal(Number(a.lat))},${oneDecimal(Number(a.lng))}` }],
    shape: RECORD_SHAPE,
  }),
  setWorkingFrom: route<[airport: string | null], WorkingFromInfo>({
    method: 'PUT', path: '/me/working-from', params: ['airport'], body: ['airport'], shape: RECORD_SHAPE,
  }),
  ratingsOnFile: route<[], RatingsOnFile | null>({
    method: 'GET', path: '/me/ratings', params: [], nullOn: 404, shape: OPTIONAL_RECORD_SHAPE,
  }),
  askForRatings: route<[ask: RatingsAsk], RatingsOnFile>({
    method: 'POST', path: '/me/ratings', params: ['ask'], body: ['...ask'], shape: RECORD_SHAPE,
  }),
  insurance: route<[], InsuranceRecord | null>({
    method: 'GET', path: '/me/insurance', params: [], result: 'data.insurance', shape: OPTIONAL_RECORD_SHAPE,
  }),
  saveInsurance: route<[record: InsuranceForm], InsuranceRecord | null>({
    method: 'PUT', path: '/me/insurance', params: ['record'], body: ['...record'], result: 'data.insurance',
    shape: OPTIONAL_RECORD_SHAPE,
  }),
  myRating: route<[], RatingSummary>({ method: 'GET', path: '/me/rating', params: [], shape: RECORD_SHAPE }),
  requestElite: route<[], void>({ method: 'POST', path: '/me/level/elite', params: [], result: 'nothing' }),

  // Money
  cards: route<[], { enabled: boolean; cards: Card[] }>({
    method: 'GET', path: '/me/cards', params: [], shape: RECORD_SHAPE,
  }),
  addCard: route<[], ProviderPage>({ method: 'POST', path: '/me/cards', params: [], shape: RECORD_SHAPE }),
  setDefaultCard: route<[cardId: Id], { cards: Card[] }>({
    method: 'PUT', path: '/me/cards/{cardId}', params: ['cardId'], shape: RECORD_SHAPE,
  }),
  removeCard: route<[cardId: Id], { cards: Card[] }>({
    method: 'DELETE', path: '/me/cards/{cardId}', params: ['cardId'], shape: RECORD_SHAPE,
  }),
  startPayoutSetup: route<[], ProviderPage>({ method: 'POST', path: '/me/payouts', params: [], shape: RECORD_SHAPE }),
  openStripeDashboard: route<[], ProviderPage>({
    method: 'POST', path: '/me/payouts/dashboard', params: [], shape: RECORD_SHAPE,
  }),
  startIdCheck: route<[], ProviderPage>({ method: 'POST', path: '/me/identity', params: [], shape: RECORD_SHAPE }),
  wallet: route<[], { wallet: WalletSummary | null }>({
    method: 'GET', path: '/me/wallet', params: [], shape: RECORD_SHAPE,
  }),
  earnings: route<[], EarningsFigures>({ method: 'GET', path: '/me/earnings', params: [], shape: RECORD_SHAPE }),
  earningsLedger: route<[], EarningsLedger>({
    method: 'GET', path: '/me/earnings/ledger', params: [], shape: RECORD_SHAPE,
  }),
  earningsCsv: route<[], CsvExport>({ method: 'GET', path: '/me/earnings/csv', params: [], shape: RECORD_SHAPE }),
  spend: route<[], SpendFigures>({ method: 'GET', path: '/me/spend', params: [], shape: RECORD_SHAPE }),
  spendLedger: route<[], SpendLedger>({ method: 'GET', path: '/me/spend/ledger', params: [], shape: RECORD_SHAPE }),
  spendCsv: route<[], CsvExport>({ method: 'GET', path: '/me/spend/csv', params: [], shape: RECORD_SHAPE }),

  // Help and phone services
  helpInfo: route<[], HelpInfo>({ method: 'GET', path: '/help', params: [], shape: RECORD_SHAPE }),
  askQuestion: route<[question: string, email?: string | null], void>({
    method: 'POST', path: '/help/questions', params: ['question', 'email'], body: ['question', 'email?'],
  }),
  registerPushToken: route<[platform: string, token: string], void>({
    method: 'PUT', path: '/me/push-token', params: ['platform', 'token'], body: ['platform', 'token'], result: 'nothing',
  }),
  unregisterPushToken: route<[], void>({ method: 'DELETE', path: '/me/push-token', params: [], result: 'nothing' }),

  // The dispatch desk
  overview: route<[filters?: Filters<'q' | 'r' | 'pendingOnly' | 'find' | 'tab' | 'search'>], DeskOverviewData>({
    method: 'GET', path: '/admin/overview', params: ['q', 'r', 'pendingOnly', 'find', 'tab', 'search'], argsObject: true,
    query: ['q?', 'r?', { key: 'pending', value: (a) => (a.pendingOnly === true ? '1' : null) }, 'find?', 'tab?', 'search?'],
    shape: RECORD_SHAPE,
  }),
  deskJob: route<[jobId: Id], DeskJob>({
    method: 'GET', path: '/admin/jobs/{jobId}', params: ['jobId'], shape: RECORD_SHAPE,
  }),
  matchJob: route<[jobId: Id, mechanicId: Id], MatchAnswer>({
    method: 'POST', path: '/admin/jobs/{jobId}/match', params: ['jobId', 'mechanicId'], body: ['mechanicId'],
    shape: RECORD_SHAPE,
  }),
  holdJob: route<[jobId: Id, freeze: boolean, reason?: string], void>({
    method: 'POST', path: '/admin/jobs/{jobId}/hold', params: ['jobId', 'freeze', 'reason'], defaults: { reason: '' },
    body: ['freeze', 'reason'], result: 'nothing',
  }),
  setJobStatus: route<[jobId: Id, status: string, note: string], StatusChangeAnswer>({
    method: 'POST', path: '/admin/jobs/{jobId}/status', params: ['jobId', 'status', 'note'], body: ['status', 'note'],
    shape: RECORD_SHAPE,
  }),
  decideRestocking: route<[jobId: Id, allowedCents: number], MessageAnswer>({
    method: 'POST', path: '/admin/jobs/{jobId}/restocking', params: ['jobId', 'allowedCents'], body: ['allowedCents'],
    shape: MESSAGE_SHAPE,
  }),
  recordNoShow: route<[jobId: Id], MessageAnswer>({
    method: 'POST', path: '/admin/jobs/{jobId}/no-show', params: ['jobId'], body: [], shape: MESSAGE_SHAPE,
  }),
  reconcileJob: route<[jobId: Id], ReconcileAnswer>({
    method: 'POST', path: '/admin/jobs/{jobId}/reconcile', params: ['jobId'], body: [], shape: RECONCILE_SHAPE,
  }),
  decideMechanic: route<[mechanicId: Id, status: string], void>({
    method: 'POST', path: '/admin/mechanics/{mechanicId}/verification', params: ['mechanicId', 'status'],
    body: ['status'], result: 'nothing',
  }),
  checkCertificate: route<[mechanicId: Id], CertCheckAnswer>({
    method: 'POST', path: '/admin/mechanics/{mechanicId}/cert-check', params: ['mechanicId'], body: [],
    shape: RECORD_SHAPE,
  }),
  recordCertificateHandCheck: route<[mechanicId: Id, outcome: string], CertCheckAnswer>({
    method: 'POST', path: '/admin/mechanics/{mechanicId}/cert-hand-check', params: ['mechanicId', 'outcome'],
    body: ['outcome'], shape: RECORD_SHAPE,
  }),
  setSuspension: route<[mechanicId: Id, suspend: boolean, reason?: string], void>({
    method: 'POST', path: '/admin/mechanics/{mechanicId}/suspension', params: ['mechanicId', 'suspend', 'reason'],
    defaults: { reason: '' }, body: ['suspend', 'reason'], result: 'nothing',
  }),
  clearFaaRecheck: route<[mechanicId: Id, note: string], void>({
    method: 'DELETE', path: '/admin/mechanics/{mechanicId}/faa-recheck', params: ['mechanicId', 'note'],
    body: ['note'], result: 'nothing',
  }),
  lookupUser: route<[email: string], AccountLookupAnswer>({
    method: 'GET', path: '/admin/users', params: ['email'], query: ['email'], shape: RECORD_SHAPE,
  }),
  supportAction: route<[action: string, email: string, reason?: string], SupportAnswer>({
    method: 'POST', path: '/admin/users/support', params: ['action', 'email', 'reason'], defaults: { reason: '' },
    body: ['action', 'email', 'reason'], shape: RECORD_SHAPE,
  }),
  people: route<[q?: string, cursor?: string | null], PeopleAnswer>({
    method: 'GET', path: '/admin/people', params: ['q', 'cursor'], defaults: { q: '', cursor: null },
    query: ['q', 'cursor?'], shape: RECORD_SHAPE,
  }),
  person: route<[personId: Id], PersonProfile>({
    method: 'GET', path: '/admin/people/{personId}', params: ['personId'], shape: RECORD_SHAPE,
  }),
  personCode: route<[personId: Id, code?: string | null], MessageAnswer>({
    method: 'POST', path: '/admin/people/{personId}/code', params: ['personId', 'code'], body: ['code?'],
    shape: MESSAGE_SHAPE,
  }),
  messagePerson: route<[personId: Id, subject: string, body: string], MessageAnswer>({
    method: 'POST', path: '/admin/people/{personId}/message', params: ['personId', 'subject', 'body'],
    body: ['subject', 'body'], shape: MESSAGE_SHAPE,
  }),
  setPersonAccess: route<[personId: Id, role: string], MessageAnswer>({
    method: 'POST', path: '/admin/people/{personId}/access', params: ['personId', 'role'], body: ['role'],
    shape: MESSAGE_SHAPE,
  }),
  monitoredChats: route<[userId: Id], MonitoredChat[]>({
    method: 'GET', path: '/admin/conversations', params: ['userId'], query: ['userId'], shape: LIST_SHAPE,
  }),
  deskReports: route<[], DeskReportsData>({ method: 'GET', path: '/admin/incidents', params: [], shape: RECORD_SHAPE }),
  resolveReport: route<[reportId: Id, status: string, note?: string], void>({
    method: 'POST', path: '/admin/incidents/{reportId}', params: ['reportId', 'status', 'note'], defaults: { note: '' },
    body: ['status', 'note'], result: 'nothing',
  }),
  faqQuestions: route<[], FaqQuestionsData>({
    method: 'GET', path: '/admin/questions', params: [], shape: RECORD_SHAPE,
  }),
  answerFaqQuestion: route<[questionId: Id, answer: FaqReply], FaqAnswerSent>({
    method: 'POST', path: '/admin/questions/{questionId}', params: ['questionId', 'answer'], body: ['...answer'],
    shape: RECORD_SHAPE,
  }),
  deskLevels: route<[], DeskLevelsData>({ method: 'GET', path: '/admin/levels', params: [], shape: RECORD_SHAPE }),
  decideElite: route<[mechanicId: Id, approve: boolean], EliteDecided>({
    method: 'POST', path: '/admin/levels/elite/{mechanicId}', params: ['mechanicId', 'approve'], body: ['approve'],
    shape: RECORD_SHAPE,
  }),
  settleLevelChange: route<[changeId: Id, action: string], LevelChangeSettled>({
    method: 'POST', path: '/admin/levels/changes/{changeId}', params: ['changeId', 'action'], body: ['action'],
    shape: RECORD_SHAPE,
  }),
  auditTrail: route<[filters?: Filters<'type' | 'target' | 'after'>], AuditAnswer>({
    method: 'GET', path: '/admin/audit', params: ['type', 'target', 'after'], argsObject: true,
    query: ['type?', 'target?', 'after?'], shape: RECORD_SHAPE,
  }),
  pricing: route<[], PricingSettings>({ method: 'GET', path: '/admin/pricing', params: [], shape: RECORD_SHAPE }),
  savePricing: route<[settings: PricingChange], PricingSettings>({
    method: 'PUT', path: '/admin/pricing', params: ['settings'], body: ['...settings'], shape: RECORD_SHAPE,
  }),
  mechanicInvites: route<[], InvitesAnswer>({ method: 'GET', path: '/admin/invites', params: [], shape: RECORD_SHAPE }),
  makeMechanicInvite: route<[name: string, note: string], MadeInvite>({
    method: 'POST', path: '/admin/invites', params: ['name', 'note'], body: ['name', 'note'], shape: RECORD_SHAPE,
  }),
  renewMechanicInvite: route<[inviteId: Id], MadeInvite>({
    method: 'POST', path: '/admin/invites/{inviteId}', params: ['inviteId'], body: [], shape: RECORD_SHAPE,
  }),
  businessFigures: route<[], BusinessFigures>({
    method: 'GET', path: '/admin/metrics', params: [], shape: RECORD_SHAPE,
  }),
  platformMoney: route<[], PlatformMoney>({ method: 'GET', path: '/admin/money', params: [], shape: RECORD_SHAPE }),
  linkFigures: route<[], LinkFigures>({ method: 'GET', path: '/admin/links', params: [], shape: RECORD_SHAPE }),
  deskConfig: route<[], DeskConfigData>({ method: 'GET', path: '/admin/config', params: [], shape: RECORD_SHAPE }),
  runConfigStep: route<[step: string], ConfigStepResult>({
    method: 'POST', path: '/admin/config/{step}', params: ['step'], body: [], shape: RECORD_SHAPE,
  }),
  retryMessage: route<[outboxId: Id], RetryAnswer>({
    method: 'POST', path: '/admin/outbox/{outboxId}/retry', params: ['outboxId'], body: [], shape: RECORD_SHAPE,
  }),
  systemStatus: route<[], SystemStatusData>({ method: 'GET', path: '/admin/system', params: [], shape: RECORD_SHAPE }),
};

/** Rows that are single steps of a method above rather than methods of their own. */
// prettier-ignore
export const STEP_ROUTES = {
  clearEta: route<[jobId: Id], void>({ method: 'DELETE', path: '/jobs/{jobId}/eta', params: ['jobId'], result: 'nothing' }),
  requestPhotoUpload: route<[jobId: Id, contentType: string, sizeBytes: number, caption?: string | null], PhotoUpload>({
    method: 'POST', path: '/jobs/{jobId}/photos', params: ['jobId', 'contentType', 'sizeBytes', 'caption'],
    body: ['contentType', 'sizeBytes', 'caption?'], shape: RECORD_SHAPE,
  }),
  confirmPhoto: route<[jobId: Id, photoId: Id], void>({
    method: 'PATCH', path: '/jobs/{jobId}/photos', params: ['jobId', 'photoId'], body: ['photoId'],
  }),
};

export type RouteName = keyof typeof ROUTES;
type ArgsOf<T> = T extends Route<infer A, infer _R> ? A : never;
type ResultOf<T> = T extends Route<infer _A, infer R> ? R : never;

/** A method for a row, typed from the row. */
export type RouteMethod<N extends RouteName> = (
  ...args: ArgsOf<(typeof ROUTES)[N]>
) => Promise<ResultOf<(typeof ROUTES)[N]>>;
