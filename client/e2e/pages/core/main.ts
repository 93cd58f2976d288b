// A test page bundled from the client's core modules, built only by the browser-flow runner. It
// wires the client as boot does and hands the pieces to the flows on `window`.
import { ApiClient } from '../../../src/core/api/apiClient';
import { API_BASE_URL, APP_VERSION } from '../../../src/core/deployment';
import { OfflineQueue, localQueueStore } from '../../../src/core/stores/offlineQueue';
import { currentPlatform } from '../../../src/core/device/platform';
import { ResponseCache } from '../../../src/core/stores/responseCache';
import { TokenStore } from '../../../src/core/stores/tokenStore';
import { wipeDevice } from '../../../src/core/stores/wipeDevice';
import { obtainHumanProof } from '../../../src/core/human-check/obtainHumanProof';

function boot() {
  const tokenStore = new TokenStore();
  const offlineQueue = new OfflineQueue(localQueueStore());
  const api = new ApiClient({
    baseUrl: API_BASE_URL,
    tokens: tokenStore,
    cache: new ResponseCache(),
    queue: offlineQueue,
    clearDevice: () => wipeDevice(localStorage),
    proveHuman: obtainHumanProof,
  });
  return {
    api,
    tokenStore,
    offlineQueue,
    platform: currentPlatform(),
    apiBaseUrl: API_BASE_URL,
    version: APP_VERSION,
  };
}

export type CoreTestHandle = ReturnType<typeof boot>;

declare global {
  interface Window {
    quorvelCore?: CoreTestHandle;
  }
}

window.quorvelCore = boot();
document.getElementById('status')!.textContent = 'ready';
