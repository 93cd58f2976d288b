// What the service asks for when it wants proof that a person on a genuine device is asking.
export type { HumanCheckRequest } from '../api/transport';

/** How long the human check waits for the service's page to answer. */
export const HUMAN_CHECK_TIMEOUT_MS = 120_000;

/** The type of the window message the service's human-check page posts. */
export const HUMAN_PROOF_MESSAGE_TYPE = 'quorvel-human-proof';

/** Local storage: the App Attest key id once the service has accepted its attestation. */
export { APP_ATTEST_KEY_ID_KEY } from '../stores/storageKeys';
