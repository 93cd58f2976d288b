// The signed-in account as the service describes it (GET /me).
import type { GeoPoint } from './board';

export type Role = 'MECHANIC' | 'OPERATOR' | 'ADMIN' | 'OWNER' | 'DEVELOPER';
export type VerificationStatus = 'VERIFIED' | 'REJECTED' | (string & {});
export type IdVerification = 'VERIFIED' | 'PENDING' | 'FAILED' | 'UNVERIFIED';
export type PayoutsState = 'ready' | 'incomplete' | 'not_started';

export interface User {
  id?: string;
  role: Role | (string & {});
  email: string;
  fullName: string;
  emailConfirmed?: boolean;
  tutorialSeen?: boolean;
  nameIncomplete?: boolean;
}

export interface MechanicAccount {
  isAvailable: boolean;
  isSuspended: boolean;
  verificationStatus: VerificationStatus;
  idVerification?: IdVerification;
  payouts?: PayoutsState;
  stripeOn?: boolean;
  homeBaseAirport?: string | null;
  homeBasePoint?: GeoPoint | null;
  alertBaseAirport?: string | null;
  alertBasePoint?: GeoPoint | null;
  workingFromAirport?: string | null;
  serviceRadius?: number | null;
  shows?: Partial<Record<'lastName' | 'homeBase' | 'experience' | 'phone', boolean>>;
}

export interface ClientStanding {
  standing: string;
  message: string;
}

export interface Me {
  user: User;
  mechanic: MechanicAccount | null;
  client?: ClientStanding;
  textsAvailable?: boolean;
}

/** The answer of a sign-in: a token, or a two-step challenge. */
export interface SessionAnswer {
  token?: string;
  mfaRequired?: boolean;
  challengeToken?: string;
  [member: string]: unknown;
}

export interface TwoStepState {
  enabled: boolean;
  required: boolean;
  setup?: { key: string; uri: string };
  backupCodesRemaining: number;
  backupCodes?: string[];
}

export interface SignedInDevice {
  id: string;
  label: string;
  current: boolean;
  lastSeenAt: string;
  revokedAt: string | null;
}

export interface BlockedPerson {
  id: string;
  name: string;
}

/** Whether the account may be closed now; `reason` says why not. */
export interface DeletionCheck {
  allowed: boolean;
  reason?: string;
}

export interface DevicesAnswer {
  devices: SignedInDevice[];
}
