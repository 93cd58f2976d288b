// The app frame: signed-out pages, the lock screen, or the signed-in frame with its banners, tab
// bar and stack of views.
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { Suspense, useEffect, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { resumePushAlerts } from '../core/alerts/pushAlerts';
import { UpdateBanner } from './UpdateBanner';
import { TabBar } from '../ui/TabBar';
import { DraftAccountContext } from '../ui/useDraft';
import { useDraftAccount, useFreshAccount } from './accountHooks';
import { LockScreen } from './LockScreen';
import { SignedOutPages } from './SignedOutPages';
import { useSession } from './useSession';
import { useUpdateChecker } from './useUpdateChecker';
import { useViewStack } from './useViewStack';
import { useScreenFocus } from './screenFocus';
import { useFocusInView } from '../ui/focusInView';
import { screenFor } from './viewScreens';
import { isDeskUser, isMechanicRole, tabsFor } from './tabs';
import { CardHoldNotice } from '../work/post/lazy';
import { AlertsPrompt, FirstCallAlerts, type PromptAudience } from '../work/lazy';
import { TutorialCarousel } from '../help/lazy';
import { tutorialAudienceOf, tutorialSeenHere } from '../help/tutorial/audiences';
import {
  activeTab,
  afterPosted,
  chooseTab,
  jobOverHome,
  pop,
  push,
  topView,
  type View,
} from '../core/navigation/views';
import { LastWordContext } from '../core/navigation/lastWord';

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
  const { stack, setStack, unplacedHold, setUnplacedHold, openJob, home, clear } = useViewStack();
  const { update, restart } = useUpdateChecker();
  const session = useSession(api, { home, clear });
  const { signedIn, page, me, setMe, locked } = session;
  // The tutorial, once closed, stays closed for the rest of this run.
  const [tutorialClosed, setTutorialClosed] = useState(false);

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

  const deskUser = isDeskUser(me);
  const top = topView(stack);
  const mechanic = isMechanicRole(me) ? (me?.mechanic ?? null) : null;
  return (
    <LastWordContext.Provider value={session.holdPage}>
      <DraftAccountContext.Provider value={draftAccount}>
        {me && <Banners me={me} />}
        {update && (
          <div className="tabbar-host">
            <UpdateBanner update={update} siteOrigin={api.siteOrigin} onRestart={restart} />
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
