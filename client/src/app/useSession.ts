// The frame's session: signed in or not (and which signed-out page shows), the account, the app
// lock, and the end of the session however it comes, held back while a screen has a last word.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { isAppLockOn } from '../core/device/appLock';
import type { HoldPage } from '../core/navigation/lastWord';

export type SignedOutPage = 'signin' | 'signup' | 'apply' | 'forgot';

export interface SessionViews {
  /** Shows the home view after a sign-in. */
  home: () => void;
  /** Drops the views of a session that ended. */
  clear: () => void;
}

export function useSession(api: ApiClient, views: SessionViews) {
  const { home, clear } = views;
  const [signedIn, setSignedIn] = useState(() => api.signedIn);
  const [page, setPage] = useState<SignedOutPage>('signin');
  const [me, setMe] = useState<Me | null>(() => (api.signedIn ? api.cachedMe() : null));
  const [locked, setLocked] = useState(() => api.signedIn && isAppLockOn());

  const onSignedOut = useCallback(() => {
    // The phone's live activities, whose code comes with the job page's.
    void import('../ui/jobs/liveActivity').then(({ endAllLiveActivities }) => endAllLiveActivities());
    setSignedIn(false);
    setMe(null);
    clear();
    setPage('signin');
  }, [clear]);

  // Whatever ends the session (a sign-out door, an account deletion, any request answered 401)
  // clears the token, and the frame hears it here; a screen holding its page for a last word
  // keeps it until it lets go.
  const lastWords = useRef(0);
  // A session the service refused (not a sign-out) is named on the sign-in page.
  const [sessionEnded, setSessionEnded] = useState(false);
  useEffect(
    () =>
      api.tokens.subscribe((end) => {
        setSessionEnded(end === 'refused');
        if (lastWords.current === 0) onSignedOut();
      }),
    [api, onSignedOut],
  );
  const holdPage = useCallback<HoldPage>(() => {
    lastWords.current += 1;
    let held = true;
    return () => {
      if (!held) return;
      held = false;
      lastWords.current -= 1;
      if (lastWords.current === 0 && !api.signedIn) onSignedOut();
    };
  }, [api, onSignedOut]);

  /** A finished sign-in counts only when it left a token behind. */
  const onDone = useCallback(() => {
    if (!api.signedIn) return false;
    setSessionEnded(false);
    setSignedIn(true);
    setMe(api.cachedMe());
    home();
    return true;
  }, [api, home]);

  const unlock = useCallback(() => setLocked(false), []);
  /** Signs out from the lock screen. */
  const signOutLocked = useCallback(() => {
    api.signOut().catch(() => {});
    setLocked(false);
    onSignedOut();
  }, [api, onSignedOut]);

  return {
    signedIn,
    page,
    setPage,
    me,
    setMe,
    locked,
    unlock,
    signOutLocked,
    sessionEnded,
    holdPage,
    onDone,
  };
}
