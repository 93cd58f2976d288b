// App Attest on the iPhone app: the device's key is attested with the service once, then every
// check is an assertion over the guarded action and the request's body.
import { storedText, storeText, type StorageLike } from '../stores/safeStorage';
import { sha256Base64 } from './hashes';
import type { AppAttestPlugin } from './phonePlugins';
import { APP_ATTEST_KEY_ID_KEY } from './request';

export type KeyStorage = Pick<StorageLike, 'getItem' | 'setItem' | 'removeItem'>;

export interface AppAttestDeps {
  plugin: AppAttestPlugin;
  storage: KeyStorage | null;
  fetchFn: typeof fetch;
}

async function fetchChallenge(site: string, fetchFn: typeof fetch): Promise<string | null> {
  const response = await fetchFn(`${site}/api/v1/app-attest/challenge`);
  if (!response.ok) return null;
  const answer = (await response.json()) as { data?: { challenge?: unknown } } | null;
  const challenge = answer?.data?.challenge;
  return typeof challenge === 'string' && challenge.length > 0 ? challenge : null;
}

/** Makes a key, has the service accept its attestation and answers its id; null on any refusal. */
async function registerKey(
  { plugin, storage, fetchFn }: AppAttestDeps,
  site: string,
): Promise<string | null> {
  const { keyId } = await plugin.generateKey();
  const challenge = await fetchChallenge(site, fetchFn);
  if (challenge === null) return null;
  const { attestation } = await plugin.attestKey({ keyId, clientDataHash: await sha256Base64(challenge) });
  const accepted = await fetchFn(`${site}/api/v1/app-attest/keys`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ keyId, attestation, challenge }),
  });
  if (!accepted.ok) return null;
  storeText(APP_ATTEST_KEY_ID_KEY, keyId, storage);
  return keyId;
}

/** "aa:" + key id + ":" + assertion, or null when App Attest cannot give a proof. */
export async function appAttestProof(
  deps: AppAttestDeps,
  action: string,
  site: string,
  body: string,
): Promise<string | null> {
  const { supported } = await deps.plugin.isSupported();
  if (!supported) return null;
  const keyId = storedText(APP_ATTEST_KEY_ID_KEY, deps.storage) ?? (await registerKey(deps, site));
  if (keyId === null) return null;
  const { assertion } = await deps.plugin.generateAssertion({
    keyId,
    clientDataHash: await sha256Base64(`${action}\n${body}`),
  });
  return `aa:${keyId}:${assertion}`;
}
