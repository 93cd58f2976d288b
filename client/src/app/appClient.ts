// The one ApiClient of a run, set up on the given storage: the token store, the response cache and
// the offline queue on it, the device wipe, the human check and the end of a live share loaded when
// first called for, and the session's listeners.
import { ApiClient, pageFetch } from '../core/api/apiClient';
import { API_BASE_URL } from '../core/deployment';
import { forgetDrafts } from '../core/stores/drafts';
import { OfflineQueue, localQueueStore } from '../core/stores/offlineQueue';
import { ResponseCache } from '../core/stores/responseCache';
import type { StorageLike } from '../core/stores/safeStorage';
import { TokenStore } from '../core/stores/tokenStore';
import { wipeDevice } from '../core/stores/wipeDevice';

export function appClient(storage: StorageLike | null): ApiClient {
  const apiBaseUrl = API_BASE_URL;
  const tokenStore = new TokenStore(storage);
  const cache = new ResponseCache(storage);
  // A page going away stores the answers still waiting to be stored.
  if (typeof window !== 'undefined') window.addEventListener('pagehide', () => cache.flush());
  const api = new ApiClient({
    baseUrl: apiBaseUrl,
    tokens: tokenStore,
    cache,
    fetchFn: pageFetch,
    queue: new OfflineQueue(localQueueStore(storage)),
    clearDevice: () => wipeDevice(storage),
    proveHuman: async (request, site, body) =>
      (await import('../core/human-check/obtainHumanProof')).obtainHumanProof(request, site, body),
  });
  // Every sign-out door clears the live position on the service while the session still holds.
  api.listenToSession({
    beforeSessionEnds: async () => (await import('../core/location/liveShare')).endLiveShareOnSignOut(),
  });
  // Another account's sign-in removes what the one before typed (ui/useDraft).
  api.listenToSession({ accountChanged: () => forgetDrafts(storage) });
  return api;
}
