// The records of the desk's people page: the people list, one person, their conversations, and
// the account look-up with its support actions.

export interface PersonSummary {
  id: string;
  name: string;
  roleLabel: string;
  sandbox: boolean;
  joined: string;
  nameIncomplete: boolean;
}

export interface PeopleAnswer {
  people: PersonSummary[];
  next: string | null;
}

export interface PersonDetails {
  email: string;
  emailConfirmed: boolean;
  phone: string | null;
  homeBase: string;
  twoStep: boolean;
}

export interface PersonProfile extends PersonSummary {
  role: string;
  mechanicStatus: string;
  jobsPosted: number;
  jobsWorked: number;
  details: PersonDetails | null;
  detailsOpenUntil: string;
  canSendCode: boolean;
  canMessage: boolean;
  messageDraft: { subject: string; body: string } | null;
  access: { canChange: boolean; why: string; choices: { role: string; label: string }[] };
}

export interface MonitoredChat {
  jobId: string;
  tail: string;
  airport: string;
  operatorName: string;
  mechanicName: string | null;
  count: number;
  last: { senderRole: string; senderName: string; body: string } | null;
}

export type SupportActionKind = 'clear_lockout' | 'reset' | 'sign_out' | 'clear_two_step';

export interface SupportAnswer {
  message: string;
  link?: string;
}

export interface LookupFinding {
  summary: string;
  likelyCause?: boolean;
}

export interface Lockout {
  key: string;
  label: string;
  attempts: number;
  retryAfterSeconds: number;
}

export interface SecurityEvent {
  id: string;
  createdAt: string;
  type: string;
  detail: string;
  ip: string | null;
}

export interface AccountFound {
  found: true;
  email: string;
  user: {
    fullName: string;
    email: string;
    createdAt: string;
    sessionsValidFrom: string;
    mfaEnabledAt: string | null;
  };
  roleLabel: string;
  findings: LookupFinding[];
  outstandingResets: number;
  lastResetIssuedAt: string | null;
  lockouts: Lockout[];
  mechanic: { verificationStatus: string; suspendedAt: string | null; suspendedReason: string } | null;
  securityEvents: SecurityEvent[];
}

export interface AccountNotFound {
  found: false;
  email: string;
  findings: LookupFinding[];
  suggestions: { email: string; fullName: string }[];
}

export type AccountLookupAnswer = AccountFound | AccountNotFound;
