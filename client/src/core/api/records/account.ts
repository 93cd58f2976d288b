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

/** Which parts of a mechanic's public profile others see. */
export type ProfileShows = Partial<Record<'lastName' | 'homeBase' | 'experience' | 'phone', boolean>>;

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
  shows?: ProfileShows;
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

/**
 * The body of a profile change, one of three: the name (with a mechanic's home base and travel
 * distance), the travel distance alone, or what a mechanic's public profile shows.
 */
export interface ProfileChange {
  fullName?: string;
  homeBaseAirport?: string;
  /** Miles, as a number or as typed ("100 miles"). */
  serviceRadius?: number | string;
  shows?: ProfileShows;
}

/** A mechanic's application as typed, in the order it is sent. */
export interface MechanicApplicationFields {
  fullName: string;
  phone: string;
  email: string;
  password: string;
  certificateNumber: string;
  ratings: string;
  homeBaseAirport: string;
  serviceRadius: string;
  yearsExperience: string;
  isIA: boolean;
  iaExpiresAt: string;
  insuranceCarrier: string;
  insurancePolicyNumber: string;
  insuranceExpiresAt: string;
  insuranceNotes: string;
}

/** The body of a mechanic's application: the application and the device signing in. */
export interface MechanicApplicationRequest extends MechanicApplicationFields {
  deviceLabel: string;
}
