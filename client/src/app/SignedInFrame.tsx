// The signed-in frame: the account's banners, the update banner, the tab bar, the top view's
// screen, and what floats above it (a card hold still to place, the first-call alerts, the
// tutorial, the alerts prompt). It comes in a chunk of its own (see frameChunk.tsx), so that the
// sign-in page's first load does not carry it.
import { loadingScreen } from './loadingScreen';
import { Suspense } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import type { AccountCheck } from '../core/navigation/frame';
import { LastWordContext, type HoldPage } from '../core/navigation/lastWord';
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
import type { UpdateState } from '../core/updates/updateState';
import type { TutorialAudience } from '../help/tutorial/audiences';
import { TutorialCarousel } from '../help/lazy';
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { TabBar } from '../ui/TabBar';
import { DraftAccountContext, type DraftAccount } from '../ui/useDraft';
import { CardHoldNotice } from '../work/post/lazy';
import { AlertsPrompt, FirstCallAlerts, type PromptAudience } from '../work/lazy';
import { isDeskUser, isMechanicRole, tabsFor } from './tabs';
import { UpdateBanner } from './UpdateBanner';
import type { useViewStack } from './useViewStack';
import { screenFor } from './viewScreens';

export interface SignedInFrameProps {
  api: ApiClient;
  me: Me | null;
  setMe: (me: Me) => void;
  views: ReturnType<typeof useViewStack>;
  accountCheck: AccountCheck;
  draftAccount: DraftAccount;
  holdPage: HoldPage;
  update: UpdateState | null;
  onRestart: () => void;
  /** The tutorial to show over the frame, or null. */
  tutorial: TutorialAudience | null;
  /** The tutorial was closed: it stays closed for the rest of this run. */
  onTutorialClosed: () => void;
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

const wideView = (view: View, deskUser: boolean): boolean =>
  (view.kind === 'tab' && view.tab === 'jobs' && deskUser) ||
  view.kind === 'deskjob' ||
  view.kind === 'desk' ||
  view.kind === 'ledger';

export function SignedInFrame(props: SignedInFrameProps) {
  const { api, me, setMe, views, accountCheck, tutorial, onTutorialClosed } = props;
  const { stack, setStack, unplacedHold, setUnplacedHold, openJob } = views;
  const deskUser = isDeskUser(me);
  const top = topView(stack);
  const mechanic = isMechanicRole(me) ? (me?.mechanic ?? null) : null;
  return (
    <LastWordContext.Provider value={props.holdPage}>
      <DraftAccountContext.Provider value={props.draftAccount}>
        {me && <Banners me={me} />}
        {props.update && (
          <div className="tabbar-host">
            <UpdateBanner update={props.update} siteOrigin={api.siteOrigin} onRestart={props.onRestart} />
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
          {!tutorial && isMechanicRole(me) && (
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
          {tutorial && (
            <TutorialCarousel
              api={api}
              audience={tutorial}
              signedIn
              onDone={(finished) => {
                onTutorialClosed();
                api.markTutorialSeen().catch(() => undefined);
                if (finished) {
                  setStack((s) =>
                    push(s, tutorial === 'operator' ? { kind: 'post' } : { kind: 'settings', page: 'setup' }),
                  );
                }
              }}
            />
          )}
          {!tutorial && me && <AlertsPrompt api={api} onOpenJob={openJob} who={promptAudience(me)} />}
        </Suspense>
      </DraftAccountContext.Provider>
    </LastWordContext.Provider>
  );
}
