// The app frame: signed-out pages, the lock screen, or the signed-in frame (a chunk of its own, see
// frameChunk.tsx), and what goes on whichever shows: the session, the view stack, the account's
// freshness, the update checker, the focus on each new screen.
import { loadingScreen } from './loadingScreen';
import { Suspense, useEffect, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { useDraftAccount, useFreshAccount } from './accountHooks';
import { LockScreen } from './LockScreen';
import { SignedOutPages } from './SignedOutPages';
import { useSession } from './useSession';
import { useUpdateChecker } from './useUpdateChecker';
import { useViewStack } from './useViewStack';
import { useScreenFocus } from './screenFocus';
import { useFocusInView } from '../ui/focusInView';
import { LoadedSignedInFrame } from './frameChunk';
import { tutorialAudienceOf, tutorialSeenHere } from '../help/tutorial/audiences';
import { topView } from '../core/navigation/views';

export interface AppRootProps {
  api: ApiClient;
}

export function AppRoot({ api }: AppRootProps) {
  const views = useViewStack();
  const { stack, openJob, home, clear } = views;
  const { update, restart } = useUpdateChecker();
  const session = useSession(api, { home, clear });
  const { signedIn, page, me, setMe, locked } = session;
  // The tutorial, once closed, stays closed for the rest of this run.
  const [tutorialClosed, setTutorialClosed] = useState(false);

  const accountCheck = useFreshAccount(api, signedIn, setMe);
  const draftAccount = useDraftAccount(api, me);
  // A 401 has signed the frame out through the token store.
  useEffect(() => {
    if (signedIn)
      void import('../core/alerts/pushAlerts').then(({ resumePushAlerts }) => resumePushAlerts(api, openJob));
  }, [api, signedIn, openJob]);

  const audience = signedIn ? tutorialAudienceOf(me?.user.role) : null;
  const tutorialWanted = me?.user.tutorialSeen === false;
  const seenHere = audience !== null && tutorialSeenHere(audience);
  const showTutorial =
    signedIn && !locked && audience !== null && !tutorialClosed && tutorialWanted && !seenHere;

  // Seen on this device but not yet on the service's record: the service catches up (a tutorial
  // closed in this run has told it already).
  useEffect(() => {
    if (signedIn && tutorialWanted && seenHere && !tutorialClosed)
      api.markTutorialSeen().catch(() => undefined);
  }, [api, signedIn, tutorialWanted, seenHere, tutorialClosed]);

  useFocusInView();
  useScreenFocus(
    signedIn && locked ? 'locked' : signedIn ? `in:${JSON.stringify(topView(stack))}` : `out:${page}`,
  );

  if (signedIn && locked) return <LockScreen onUnlocked={session.unlock} onSignOut={session.signOutLocked} />;

  if (!signedIn) {
    return (
      <SignedOutPages
        api={api}
        page={page}
        onPage={session.setPage}
        onDone={session.onDone}
        sessionEnded={session.sessionEnded}
      />
    );
  }

  return (
    <Suspense fallback={loadingScreen}>
      <LoadedSignedInFrame
        api={api}
        me={me}
        setMe={setMe}
        views={views}
        accountCheck={accountCheck}
        draftAccount={draftAccount}
        holdPage={session.holdPage}
        update={update}
        onRestart={restart}
        tutorial={showTutorial ? audience : null}
        onTutorialClosed={() => setTutorialClosed(true)}
      />
    </Suspense>
  );
}
