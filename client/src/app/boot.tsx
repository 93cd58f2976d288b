// The client's boot, in order: the token store, the offline queue, the one ApiClient, the
// desktop alerts (inside the shell), the theme, then the app frame in the page's root element.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { ApiClient } from '../core/api/apiClient';
import { API_BASE_URL } from '../core/deployment';
import { OfflineQueue, localQueueStore } from '../core/stores/offlineQueue';
import { ResponseCache } from '../core/stores/responseCache';
import { safeLocalStorage } from '../core/stores/safeStorage';
import { TokenStore } from '../core/stores/tokenStore';
import { wipeDevice } from '../core/stores/wipeDevice';
import { forgetDrafts } from '../core/stores/drafts';
import { startDesktopAlerts } from '../core/alerts/desktopAlerts';
import { obtainHumanProof } from '../core/human-check/obtainHumanProof';
import { endLiveShareOnSignOut } from '../core/location/liveShare';
import { initTheme } from '../ui/theme';
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { AppRoot } from './AppRoot';

export function boot(root: HTMLElement): ApiClient {
  const apiBaseUrl = API_BASE_URL;
  const storage = safeLocalStorage();
  const tokenStore = new TokenStore(storage);
  const offlineQueue = new OfflineQueue(localQueueStore(storage));
  const apiClient = new ApiClient(
    apiBaseUrl,
    tokenStore,
    new ResponseCache(storage),
    undefined,
    offlineQueue,
    () => wipeDevice(safeLocalStorage()),
    (request, site, body) => obtainHumanProof(request, site, body),
  );
  // Every sign-out door clears the live position on the service while the session still holds.
  apiClient.listenToSession({ beforeSessionEnds: endLiveShareOnSignOut });
  // Another account's sign-in removes what the one before typed (ui/useDraft).
  apiClient.listenToSession({ accountChanged: () => forgetDrafts(storage) });
  void startDesktopAlerts(apiClient);
  initTheme();
  performance.mark('quorvel:render');
  createRoot(root).render(
    <StrictMode>
      <ErrorBoundary scope="app">
        <AppRoot api={apiClient} />
      </ErrorBoundary>
    </StrictMode>,
  );
  return apiClient;
}
