// The frame's view table: which screen each view shows.
import { Suspense, type ReactElement } from 'react';
import { retryingLazy } from '../ui/retryingLazy';
import { isKeyOf } from '../core/isKeyOf';
import { PostJobForm } from '../work/post/lazy';
import { ActivityFeed, JobBoard, YourAircraft, YourJobs } from '../work/lazy';
import { HowItWorksPage } from '../help/lazy';
import { howItWorksAudiences } from '../help/tutorial/audiences';
import { isOwner, jobsTabScreen } from './tabs';
import { jobOverHome, openDesk, type View } from '../core/navigation/views';
import type { FrameCallbacks } from '../core/navigation/frame';
import { AccountChecking } from './AccountChecking';

const SettingsScreen = retryingLazy(() => import('../account/SettingsScreen'));

// The job's screens come in their own chunk, so that the sign-in page does not load them.
const JobPage = retryingLazy(() => import('../job').then((m) => ({ default: m.JobPage })));
const JobConversation = retryingLazy(() => import('../job').then((m) => ({ default: m.JobConversation })));
const MechanicProfile = retryingLazy(() => import('../job').then((m) => ({ default: m.MechanicProfile })));
const CloseOutForm = retryingLazy(() => import('../job').then((m) => ({ default: m.CloseOutForm })));
const CorrectionView = retryingLazy(() => import('../job').then((m) => ({ default: m.CorrectionView })));

// The ledgers are a chunk of their own, loaded when one opens.
const loadLedgers = () => import('../account/ledger');
const EarningsLedgerPage = retryingLazy(() => loadLedgers().then((m) => ({ default: m.EarningsLedgerPage })));
const SpendLedgerPage = retryingLazy(() => loadLedgers().then((m) => ({ default: m.SpendLedgerPage })));

/**
 * A screen that comes in a chunk of its own, with a loading page until the chunk has arrived (the
 * desk's in the desk's wide layout).
 */
function ScreenLoading({ desk = false, children }: { desk?: boolean; children: ReactElement }) {
  return (
    <Suspense
      fallback={
        <main className={desk ? 'shell wide with-tabs desk' : 'shell with-tabs'} aria-busy="true">
          <p className="lede">{desk ? 'Loading the desk…' : 'Loading…'}</p>
        </main>
      }
    >
      {children}
    </Suspense>
  );
}

// The desk is a chunk of its own: only a desk user's frame ever asks for it.
const loadDesk = () => import('../desk');
const DeskOverview = retryingLazy(() => loadDesk().then((desk) => ({ default: desk.DeskOverview })));
const DeskJobPage = retryingLazy(() => loadDesk().then((desk) => ({ default: desk.DeskJobPage })));
const DeskSection = retryingLazy(() => loadDesk().then((desk) => ({ default: desk.DeskSection })));
// The developer's home tab, the system status, comes with the desk's chunk and style family.
const SystemStatusPage = retryingLazy(() => loadDesk().then((desk) => ({ default: desk.SystemStatusPage })));

function OwnJobs({ api, push, openJob }: FrameCallbacks) {
  return <YourJobs api={api} onOpen={openJob} onPost={() => push({ kind: 'post' })} />;
}

/** The home tab's own screen, by the tab. */
function tabScreen(view: ViewOf<'tab'>, frame: FrameCallbacks): ReactElement {
  switch (view.tab) {
    case 'activity':
      return (
        <ScreenLoading>
          <ActivityFeed api={frame.api} onOpen={frame.openJob} />
        </ScreenLoading>
      );
    case 'account':
      return (
        <Suspense fallback={null}>
          <SettingsScreen frame={frame} page={null} />
        </Suspense>
      );
    case 'mine':
      return <OwnJobs {...frame} />;
    case 'jobs':
      return jobsTab(frame) ?? <OwnJobs {...frame} />;
  }
  // A tab this build does not know (a stack kept by an older build) opens the user's own jobs.
  return <OwnJobs {...frame} />;
}

/** The jobs tab, which shows what the user's role works from. */
function jobsTab(frame: FrameCallbacks): ReactElement | undefined {
  switch (jobsTabScreen(frame.me)) {
    case 'desk':
      return (
        <ScreenLoading desk>
          <DeskOverview
            api={frame.api}
            owner={isOwner(frame.me)}
            onGo={(section) => frame.reset(openDesk(section))}
            onOpen={(id) => frame.push({ kind: 'deskjob', id })}
          />
        </ScreenLoading>
      );
    case 'status':
      return (
        <ScreenLoading>
          <SystemStatusPage api={frame.api} />
        </ScreenLoading>
      );
    case 'board':
      return (
        <JobBoard
          api={frame.api}
          onOpen={frame.openJob}
          onOpenWork={() => frame.push({ kind: 'settings', page: 'work' })}
        />
      );
    case 'mine':
      return <OwnJobs {...frame} />;
    case 'checking':
      return <AccountChecking check={frame.accountCheck} />;
  }
}

type ViewOf<K extends View['kind']> = Extract<View, { kind: K }>;
type ScreenTable = { [K in View['kind']]: (view: ViewOf<K>, frame: FrameCallbacks) => ReactElement };

/** Each kind of view and the screen it shows. */
const SCREENS: ScreenTable = {
  tab: tabScreen,
  job: (view, frame) => (
    <ScreenLoading>
      <JobPage
        key={view.id}
        api={frame.api}
        id={view.id}
        viewerIsMechanic={frame.me?.user.role === 'MECHANIC'}
        onBack={frame.pop}
        onCloseOut={(id, tail) => frame.push({ kind: 'closeout', id, tail })}
        onCorrect={(id, tail, original) => frame.push({ kind: 'correct', id, tail, original })}
        onOpenMechanic={(id) => frame.push({ kind: 'mechanic', id })}
        onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
      />
    </ScreenLoading>
  ),
  chat: (view, frame) => (
    <ScreenLoading>
      <JobConversation key={view.jobId} api={frame.api} jobId={view.jobId} onBack={frame.pop} />
    </ScreenLoading>
  ),
  deskjob: (view, frame) => (
    <ScreenLoading desk>
      <DeskJobPage
        key={view.id}
        api={frame.api}
        id={view.id}
        onBack={frame.pop}
        onOpenJob={(id) => frame.push({ kind: 'job', id })}
        onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
      />
    </ScreenLoading>
  ),
  desk: (view, frame) => (
    <ScreenLoading desk>
      <DeskSection
        key={view.section}
        api={frame.api}
        me={frame.me}
        section={view.section}
        owner={isOwner(frame.me)}
        onGo={(section) => frame.reset(openDesk(section))}
        onOpenJob={(id) => frame.push({ kind: 'deskjob', id })}
        onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
      />
    </ScreenLoading>
  ),
  ledger: (view, frame) => (
    <ScreenLoading>
      {view.which === 'earnings' ? (
        <EarningsLedgerPage api={frame.api} onBack={frame.pop} onOpenJob={frame.openJob} />
      ) : (
        <SpendLedgerPage api={frame.api} onBack={frame.pop} onOpenJob={frame.openJob} />
      )}
    </ScreenLoading>
  ),
  settings: (view, frame) => (
    <Suspense fallback={null}>
      <SettingsScreen key={view.page} frame={frame} page={view.page} />
    </Suspense>
  ),
  howto: (_view, frame) => (
    <ScreenLoading>
      <HowItWorksPage
        api={frame.api}
        audiences={howItWorksAudiences(frame.me?.user.role)}
        onBack={frame.pop}
      />
    </ScreenLoading>
  ),
  aircraft: (_view, frame) => (
    <ScreenLoading>
      <YourAircraft api={frame.api} onOpenJob={frame.openJob} onBack={frame.pop} />
    </ScreenLoading>
  ),
  correct: (view, frame) => (
    <ScreenLoading>
      <CorrectionView
        key={view.id}
        api={frame.api}
        jobId={view.id}
        tail={view.tail}
        original={view.original}
        onBack={frame.pop}
        onDone={() => frame.reset(jobOverHome(view.id))}
      />
    </ScreenLoading>
  ),
  mechanic: (view, frame) => (
    <ScreenLoading>
      <MechanicProfile key={view.id} api={frame.api} id={view.id} onBack={frame.pop} />
    </ScreenLoading>
  ),
  post: (_view, frame) => (
    <PostJobForm api={frame.api} me={frame.me} onBack={frame.pop} onPosted={frame.onPosted} />
  ),
  closeout: (view, frame) => (
    <ScreenLoading>
      <CloseOutForm
        key={view.id}
        api={frame.api}
        id={view.id}
        tail={view.tail}
        onBack={frame.pop}
        onDone={() => frame.reset(jobOverHome(view.id))}
      />
    </ScreenLoading>
  ),
};

/** The screen of a view of kind `kind`, drawn by its row of the table. */
function drawn<K extends View['kind']>(kind: K, view: ViewOf<K>, frame: FrameCallbacks): ReactElement {
  const screen: ScreenTable[K] = SCREENS[kind];
  return screen(view, frame);
}

export function screenFor(view: View, frame: FrameCallbacks): ReactElement {
  // A view this build does not know (a stack kept by an older build) opens the home tab.
  return isKeyOf(SCREENS, view.kind)
    ? drawn(view.kind, view, frame)
    : screenFor({ kind: 'tab', tab: 'jobs' }, frame);
}
