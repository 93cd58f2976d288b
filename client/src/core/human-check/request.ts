// What the service asks for when it wants proof that a person on a genuine device is asking.

export type HumanCheckLayer = 'app_attest' | 'play_integrity' | 'turnstile';

export interface HumanCheckRequest {
  /** The guarded operation, as the service names it. */
  action: string;
  /** The kinds of proof the service accepts, in its order of preference. */
  layers: string[];
  /** Needed for a Play Integrity token. */
  cloudProjectNumber?: string;
}

/** How long the human check waits for the service's page to answer. */
export const HUMAN_CHECK_TIMEOUT_MS = 120_000;

/** The type of the window message the service's human-check page posts. */
export const HUMAN_PROOF_MESSAGE_TYPE = 'quorvel-human-proof';

/** Local storage: the App Attest key id once the service has accepted its attestation. */
export const APP_ATTEST_KEY_ID_KEY = 'quorvel.appAttestKeyId';
