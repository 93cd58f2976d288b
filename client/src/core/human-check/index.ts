// Proof for the service that a person on a genuine device is asking.
export { obtainHumanProof, type HumanProofOverrides } from './obtainHumanProof';
export { showHumanCheckDialog } from './showHumanCheckDialog';
export { awaitHumanProofMessage } from './awaitHumanProofMessage';
export { humanCheckUrl } from './humanCheckUrl';
export { requestHashOf, sha256Base64 } from './hashes';
export { appAttestProof } from './appAttestProof';
export { APP_ATTEST_KEY_ID_KEY, HUMAN_CHECK_TIMEOUT_MS, type HumanCheckRequest } from './request';
