// Obtains the proof the service asks for before it does a guarded operation: a device attestation
// on the phone apps, else the human check that the service's own page performs. The first kind
// that gives a proof wins; every failure on the way is swallowed and the next kind is tried.
import { loadPhonePlugin } from '../alerts/phone';
import { pageFetch } from '../api/apiClient';
import { currentPlatform, type Platform } from '../device/platform';
import { safeLocalStorage } from '../stores/safeStorage';
import { appAttestProof, type KeyStorage } from './appAttestProof';
import { requestHashOf } from './hashes';
import type { AppAttestPlugin, PlayIntegrityPlugin } from './phonePlugins';
import type { HumanCheckRequest } from './request';
import { showHumanCheckDialog } from './showHumanCheckDialog';

export interface HumanProofOverrides {
  platform?: () => Platform;
  appAttest?: AppAttestPlugin | null;
  playIntegrity?: PlayIntegrityPlugin | null;
  storage?: KeyStorage;
  fetchFn?: typeof fetch;
  dialog?: (action: string, site: string) => Promise<string | null>;
}

/** The plugin a test handed in, else the phone runtime's plugin of that name. */
async function phonePlugin<T>(given: T | null | undefined, name: string): Promise<T | null> {
  return given !== undefined ? given : loadPhonePlugin<T>(name);
}

async function attempt<T>(run: () => Promise<T | null>): Promise<T | null> {
  try {
    return await run();
  } catch {
    return null;
  }
}

export async function obtainHumanProof(
  request: HumanCheckRequest,
  site: string,
  body: string,
  overrides: HumanProofOverrides = {},
): Promise<string | null> {
  const platform = attemptSync(overrides.platform ?? currentPlatform) ?? 'browser';
  const layers = request.layers;

  if (platform === 'ios' && layers.includes('app_attest')) {
    const proof = await attempt(async () => {
      const appAttest = await phonePlugin(overrides.appAttest, 'AppAttest');
      if (!appAttest) return null;
      return appAttestProof(
        {
          plugin: appAttest,
          storage: overrides.storage ?? safeLocalStorage(),
          fetchFn: overrides.fetchFn ?? pageFetch,
        },
        request.action,
        site,
        body,
      );
    });
    if (proof) return proof;
  }

  const projectNumber = request.cloudProjectNumber;
  if (platform === 'android' && layers.includes('play_integrity') && projectNumber) {
    const token = await attempt(async () => {
      const playIntegrity = await phonePlugin(overrides.playIntegrity, 'PlayIntegrity');
      if (!playIntegrity) return null;
      const requestHash = await requestHashOf(request.action, body);
      return (await playIntegrity.token({ cloudProjectNumber: projectNumber, requestHash })).token;
    });
    if (typeof token === 'string' && token.length > 0) return `pi:${token}`;
  }

  if (layers.includes('turnstile')) {
    const dialog = overrides.dialog ?? showHumanCheckDialog;
    const token = await attempt(() => dialog(request.action, site));
    return typeof token === 'string' && token.length > 0 ? `ts:${token}` : null;
  }
  return null;
}

function attemptSync<T>(run: () => T): T | null {
  try {
    return run();
  } catch {
    return null;
  }
}
