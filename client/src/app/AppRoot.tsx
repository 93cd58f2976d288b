// The app frame: signed-out pages, the lock screen, or the signed-in frame with its banners, tab
// bar and stack of views.
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { Suspense, useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { isAppLockOn } from '../core/device/appLock';
import { endAllLiveActivities } from '../ui/jobs/liveActivity';
import { resumePushAlerts } from '../core/alerts/pushAlerts';
import { UpdateBanner } from './UpdateBanner';
import { startUpdateChecker, type UpdateChecker } from '../core/updates/updateChecker';
import type { UpdateState } from '../core/updates/updateState';
import { TabBar } from '../ui/TabBar';
import { DraftAccountContext } from '../ui/useDraft';
import { useDraftAccount, useFreshAccount } from './accountHooks';
import { SignInScreen } from '../signin/SignInScreen';
import { SESSION_ENDED_TEXT } from '../signin/texts';
import { OperatorSignUp } from '../signin/OperatorSignUp';
import { MechanicApplication } from '../signin/MechanicApplication';
import { ForgotPassword } from '../signin/ForgotPassword';
import { LockScreen } from './LockScreen';
import { useScreenFocus } from './screenFocus';
import { useFocusInView } from '../ui/focusInView';
import { screenFor } from './viewScreens';
import { isDeskUser, isMechanicRole, tabsFor } from './tabs';
import { CardHoldNotice } from '../work/post/lazy';
import { AlertsPrompt, FirstCallAlerts, type PromptAudience } from '../work/lazy';
import { HowYouEarnLink, TutorialCarousel } from '../help/lazy';
import { tutorialAudienceOf, tutorialSeenHere } from '../help/tutorial/audiences';
import {
  HOME_VIEW,
  activeTab,
  afterPosted,
  chooseTab,
  jobOverHome,
  pop,
  push,
  topView,
  type View,
  type ViewStack,
} from '../core/navigation/views';
import type { UnplacedCardHold } from '../core/navigation/frame';
import { LastWordContext, type HoldPage } from '../core/navigation/lastWord';

export type SignedOutPage = 'signin' | 'signup' | 'apply' | 'forgot';

export interface AppRootProps {
  api: ApiClient;
}

function Banners({ me }: { me: Me }) {
  const stale = me.client?.standing === 'stale' && me.client.message ? me.client.message : null;
  return (
    <>
      {stale && (
        <div className="tabbar-host">
          <p className="banner-offline" role="alert">
            {stale}
          </p>
        </div>
      )}
      {me.user.nameIncomplete === true && (
        <div className="tabbar-host">
          <p className="banner-offline" role="alert">
            {`Your account has no last name. Add it in Account, Profile, Edit: your full name is needed before you can ${
              me.mechanic ? 'take' : 'post'
            } a job.`}
          </p>
        </div>
      )}
    </>
  );
}

/** Who the alerts prompt speaks to. */
const promptAudience = (me: Me): PromptAudience =>
  me.mechanic ? 'mechanic' : isDeskUser(me) ? 'desk' : 'operator';

/** What a screen shows while its code loads. */
const loadingScreen = <main className="shell with-tabs" aria-busy="true" />;

const wideView = (view: View, deskUser: boolean): boolean =>
  (view.kind === 'tab' && view.tab === 'jobs' && deskUser) ||
  view.kind === 'deskjob' ||
  view.kind === 'desk' ||
  view.kind === 'ledger';

export function AppRoot({ api }: AppRootProps) {
  const [signedIn, setSignedIn] = useState(() => api.signedIn);
  const [page, setPage] = useState<SignedOutPage>('signin');
  const [me, setMe] = useState<Me | null>(() => (api.signedIn ? api.cachedMe() : null));
  const [stack, setStack] = useState<ViewStack>([HOME_VIEW]);
  const [update, setUpdate] = useState<UpdateState | null>(null);
  const [locked, setLocked] = useState(() => api.signedIn && isAppLockOn());
  // A card hold whose page did not open after its job was posted; it is shown over that job.
  const [unplacedHold, setUnplacedHold] = useState<UnplacedCardHold | null>(null);
  const checker = useRef<UpdateChecker | null>(null);
  // The tutorial, once closed, stays closed for the rest of this run.
  const [tutorialClosed, setTutorialClosed] = useState(false);

  useEffect(() => {
    const started = startUpdateChecker(setUpdate);
    checker.current = started;
    return () => {
      started.stop();
      checker.current = null;
    };
  }, []);

  const onSignedOut = useCallback(() => {
    void endAllLiveActivities();
    setSignedIn(false);
    setMe(null);
    setStack([HOME_VIEW]);
    setUnplacedHold(null);
    setPage('signin');
  }, []);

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

  const openJob = useCallback((id: string) => setStack((s) => push(s, { kind: 'job', id })), []);

  const accountCheck = useFreshAccount(api, signedIn, setMe);
  const draftAccount = useDraftAccount(api, me);
  // A 401 has signed the frame out through the token store.
  useEffect(() => {
    if (signedIn) void resumePushAlerts(api, openJob);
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

  /** A finished sign-in counts only when it left a token behind. */
  const onDone = useCallback(() => {
    if (!api.signedIn) return false;
    setSessionEnded(false);
    setSignedIn(true);
    setMe(api.cachedMe());
    setStack([HOME_VIEW]);
    return true;
  }, [api]);

  useFocusInView();
  useScreenFocus(
    signedIn && locked ? 'locked' : signedIn ? `in:${JSON.stringify(topView(stack))}` : `out:${page}`,
  );

  if (signedIn && locked) {
    return (
      <LockScreen
        onUnlocked={() => setLocked(false)}
        onSignOut={() => {
          api.signOut().catch(() => {});
          setLocked(false);
          onSignedOut();
        }}
      />
    );
  }

  if (!signedIn) {
    const toSignIn = () => setPage('signin');
    switch (page) {
      case 'signup':
        return (
          <OperatorSignUp api={api} onDone={onDone} onBack={toSignIn} onApply={() => setPage('apply')} />
        );
      case 'apply':
        return (
          <MechanicApplication
            api={api}
            onDone={onDone}
            onBack={toSignIn}
            earningsLink={
              <Suspense fallback={null}>
                <HowYouEarnLink api={api} />
              </Suspense>
            }
          />
        );
      case 'forgot':
        return <ForgotPassword api={api} onBack={toSignIn} />;
      default:
        return (
          <SignInScreen
            api={api}
            onSignedIn={onDone}
            onSignUp={() => setPage('signup')}
            onApply={() => setPage('apply')}
            onForgot={() => setPage('forgot')}
            notice={sessionEnded ? SESSION_ENDED_TEXT : null}
          />
        );
    }
  }

  const deskUser = isDeskUser(me);
  const top = topView(stack);
  const mechanic = isMechanicRole(me) ? (me?.mechanic ?? null) : null;
  return (
    <LastWordContext.Provider value={holdPage}>
      <DraftAccountContext.Provider value={draftAccount}>
        {me && <Banners me={me} />}
        {update && (
          <div className="tabbar-host">
            <UpdateBanner
              update={update}
              siteOrigin={api.siteOrigin}
              onRestart={() => void checker.current?.restart()}
            />
          </div>
        )}
        <div className={wideView(top, deskUser) ? 'tabbar-host wide' : 'tabbar-host roomy'}>
          <TabBar tabs={tabsFor(me)} active={activeTab(stack)} onSelect={(tab) => setStack(chooseTab(tab))} />
        </div>
        <Suspense fallback={null}>
          {unplacedHold && top.kind === 'job' && top.id === unplacedHold.jobId && (
            <div className="tabbar-host">
              <CardHoldNotice hold={unplacedHold} onOpened={() => setUnplacedHold(null)} />
            </div>
          )}
        </Suspense>
        <Suspense fallback={null}>
          {/* Before the screen, so that the card comes first in the page; it floats above it. */}
          {!showTutorial && isMechanicRole(me) && (
            <FirstCallAlerts
              api={api}
              enabled={mechanic !== null && mechanic.isAvailable && !mechanic.isSuspended}
              onOpenJob={openJob}
              onAccepted={(id) => setStack(jobOverHome(id))}
            />
          )}
        </Suspense>
        <ErrorBoundary
          key={`${stack.length}:${JSON.stringify(top)}`}
          onBack={stack.length > 1 ? () => setStack(pop) : undefined}
        >
          <Suspense fallback={loadingScreen}>
            {screenFor(top, {
              api,
              me,
              accountCheck,
              pop: () => setStack(pop),
              push: (view) => setStack((s) => push(s, view)),
              reset: setStack,
              openJob,
              setMe,
              setStack,
              onPosted: (id, hold) => {
                setUnplacedHold(hold);
                setStack(afterPosted(id, deskUser));
              },
            })}
          </Suspense>
        </ErrorBoundary>
        <Suspense fallback={null}>
          {showTutorial && audience && (
            <TutorialCarousel
              api={api}
              audience={audience}
              signedIn
              onDone={(finished) => {
                setTutorialClosed(true);
                api.markTutorialSeen().catch(() => undefined);
                if (finished) {
                  setStack((s) =>
                    push(s, audience === 'operator' ? { kind: 'post' } : { kind: 'settings', page: 'setup' }),
                  );
                }
              }}
            />
          )}
          {!showTutorial && me && <AlertsPrompt api={api} onOpenJob={openJob} who={promptAudience(me)} />}
        </Suspense>
      </DraftAccountContext.Provider>
    </LastWordContext.Provider>
  );
}
