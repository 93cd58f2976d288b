// The client's boot, in order: the one ApiClient (with the token store, the offline queue), the
// theme, then the app frame in the page's root element, drawn at once so that the first picture is
// the finished page. A signed-out start takes over the sign-in page that index.html drew already
// (see firstPicture.tsx), with whatever was typed into it and done on it. What the first picture does not need
// comes from chunks of its own: the signed-in frame is awaited before the first picture when the
// client starts signed in, and otherwise fetched once the sign-in page is painted; the desktop
// alerts start once that picture is painted; the human check and the end of a live share load
// when they are first called for.
import { createRoot, hydrateRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import type { ApiClient } from '../../core/api/apiClient';
import { safeLocalStorage } from '../../core/stores/safeStorage';
import { initTheme } from '../../ui/theme';
import { afterFirstPaint } from '../../ui/firstPaint';
import { appClient } from '../appClient';
import { AppTree } from '../AppTree';
import { loadSignedInFrame } from '../frameChunk';
import { handOverFields } from './takeOver';
import type { HeldActs } from './heldActs';
import { FIRST_PICTURE_ATTRIBUTE } from './firstPictureMarks';

/** `held` holds what the user did on the first picture before the client came, if it showed. */
export function boot(root: HTMLElement, held?: HeldActs): ApiClient {
  const apiClient = appClient(safeLocalStorage());
  initTheme();
  const afterPainted = () =>
    afterFirstPaint(() => {
      void loadSignedInFrame().catch(() => undefined);
      void import('../../core/alerts/desktopAlerts').then(({ startDesktopAlerts }) =>
        startDesktopAlerts(apiClient),
      );
    });
  if (!apiClient.signedIn && root.hasAttribute(FIRST_PICTURE_ATTRIBUTE)) {
    const tookOver = () => {
      handOverFields(root);
      root.removeAttribute(FIRST_PICTURE_ATTRIBUTE);
    };
    // Once what the user did is in the client's state: after the render that holds it.
    const replay = () => held?.replay();
    performance.mark('quorvel:render');
    // From here the client handles the page's events itself, hydrating first if need be.
    held?.stop();
    hydrateRoot(root, <AppTree api={apiClient} onCommitted={tookOver} onTakenOver={replay} />);
    afterPainted();
    return apiClient;
  }
  held?.stop();
  const render = () => {
    performance.mark('quorvel:render');
    flushSync(() => createRoot(root).render(<AppTree api={apiClient} />));
    // The first picture, if index.html drew one, went with the client's first render.
    root.removeAttribute(FIRST_PICTURE_ATTRIBUTE);
    afterPainted();
  };
  // A frame whose chunk cannot be fetched shows its failure in place of the frame.
  if (apiClient.signedIn) void loadSignedInFrame().then(render, render);
  else render();
  return apiClient;
}
