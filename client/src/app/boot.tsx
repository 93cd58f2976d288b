// The client's boot, in order: the token store, the offline queue, the one ApiClient, the theme,
// then the app frame in the page's root element, drawn at once so that the first picture is the
// finished page. What the first picture does not need comes from chunks of its own: the
// signed-in frame is awaited before the first picture when the client starts signed in, and
// otherwise fetched once the sign-in page is painted; the desktop alerts start once that picture
// is painted; the human check and the end of a live share load when they are first called for.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { ApiClient } from '../core/api/apiClient';
import { API_BASE_URL } from '../core/deployment';
import { OfflineQueue, localQueueStore } from '../core/stores/offlineQueue';
import { ResponseCache } from '../core/stores/responseCache';
import { safeLocalStorage } from '../core/stores/safeStorage';
import { TokenStore } from '../core/stores/tokenStore';
import { wipeDevice } from '../core/stores/wipeDevice';
import { forgetDrafts } from '../core/stores/drafts';
import { initTheme } from '../ui/theme';
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { AppRoot } from './AppRoot';
import { afterFirstPaint } from '../ui/firstPaint';
import { loadSignedInFrame } from './frameChunk';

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
    async (request, site, body) =>
      (await import('../core/human-check/obtainHumanProof')).obtainHumanProof(request, site, body),
  );
  // Every sign-out door clears the live position on the service while the session still holds.
  apiClient.listenToSession({
    beforeSessionEnds: async () => (await import('../core/location/liveShare')).endLiveShareOnSignOut(),
  });
  // Another account's sign-in removes what the one before typed (ui/useDraft).
  apiClient.listenToSession({ accountChanged: () => forgetDrafts(storage) });
  initTheme();
  const reactRoot = createRoot(root);
  const render = () => {
    performance.mark('quorvel:render');
    flushSync(() =>
      reactRoot.render(
        <StrictMode>
          <ErrorBoundary scope="app">
            <AppRoot api={apiClient} />
          </ErrorBoundary>
        </StrictMode>,
      ),
    );
    afterFirstPaint(() => {
      void loadSignedInFrame().catch(() => undefined);
      void import('../core/alerts/desktopAlerts').then(({ startDesktopAlerts }) =>
        startDesktopAlerts(apiClient),
      );
    });
  };
  // A frame whose chunk cannot be fetched shows its failure in place of the frame.
  if (apiClient.signedIn) void loadSignedInFrame().then(render, render);
  else render();
  return apiClient;
}
