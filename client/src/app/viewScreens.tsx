// The frame's view table: which screen each view shows.
import { lazy, Suspense, type ReactElement } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { PostJobForm, type UnplacedCardHold } from '../work/post/lazy';
import { ActivityFeed, JobBoard, YourAircraft, YourJobs } from '../work/lazy';
import { HowItWorksPage } from '../help/lazy';
import { howItWorksAudiences } from '../help/tutorial/audiences';
import { isOwner, jobsTabScreen } from './tabs';
import { jobOverHome, openDesk, type View, type ViewStack } from '../core/navigation/views';

export interface FrameCallbacks {
  api: ApiClient;
  me: Me | null;
  pop: () => void;
  push: (view: View) => void;
  /** Makes the stack the given one. */
  reset: (stack: ViewStack) => void;
  openJob: (id: string) => void;
  onSignedOut: () => void;
  setMe: (me: Me) => void;
  setStack: (change: (stack: ViewStack) => ViewStack) => void;
  /** A job was posted: the job over the list it is in, with its card hold when still to place. */
  onPosted: (id: string, unplacedCardHold: UnplacedCardHold | null) => void;
}

const SettingsScreen = lazy(() => import('../account/SettingsScreen'));

// The job's screens come in their own chunk, so that the sign-in page does not load them.
const JobPage = lazy(() => import('../job').then((m) => ({ default: m.JobPage })));
const JobConversation = lazy(() => import('../job').then((m) => ({ default: m.JobConversation })));
const MechanicProfile = lazy(() => import('../job').then((m) => ({ default: m.MechanicProfile })));
const CloseOutForm = lazy(() => import('../job').then((m) => ({ default: m.CloseOutForm })));
const CorrectionView = lazy(() => import('../job').then((m) => ({ default: m.CorrectionView })));

// The ledgers are a chunk of their own, loaded when one opens.
const loadLedgers = () => import('../account/ledger');
const EarningsLedgerPage = lazy(() => loadLedgers().then((m) => ({ default: m.EarningsLedgerPage })));
const SpendLedgerPage = lazy(() => loadLedgers().then((m) => ({ default: m.SpendLedgerPage })));

function Loading() {
  return (
    <main className="shell with-tabs" aria-busy="true">
      <p className="lede">Loading…</p>
    </main>
  );
}

// The desk is a chunk of its own: only a desk user's frame ever asks for it.
const loadDesk = () => import('../desk');
const DeskOverview = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskOverview })));
const DeskJobPage = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskJobPage })));
const DeskSection = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskSection })));
// The developer's home tab, the system status, comes with the desk's chunk and style family.
const SystemStatusPage = lazy(() => loadDesk().then((desk) => ({ default: desk.SystemStatusPage })));

function DeskLoading({ children }: { children: ReactElement }) {
  return (
    <Suspense
      fallback={
        <main className="shell wide with-tabs desk" aria-busy="true">
          <p className="lede">Loading the desk…</p>
        </main>
      }
    >
      {children}
    </Suspense>
  );
}

function OwnJobs({ api, push, openJob, onSignedOut }: FrameCallbacks) {
  return (
    <YourJobs api={api} onOpen={openJob} onPost={() => push({ kind: 'post' })} onSignedOut={onSignedOut} />
  );
}

export function screenFor(view: View, frame: FrameCallbacks): ReactElement {
  const back = frame.pop;
  switch (view.kind) {
    case 'tab':
      switch (view.tab) {
        case 'activity':
          return (
            <Suspense fallback={<Loading />}>
              <ActivityFeed api={frame.api} onOpen={frame.openJob} />
            </Suspense>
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
          switch (jobsTabScreen(frame.me)) {
            case 'desk':
              return (
                <DeskLoading>
                  <DeskOverview
                    api={frame.api}
                    owner={isOwner(frame.me)}
                    onGo={(section) => frame.reset(openDesk(section))}
                    onOpen={(id) => frame.push({ kind: 'deskjob', id })}
                    onSignedOut={frame.onSignedOut}
                  />
                </DeskLoading>
              );
            case 'status':
              return (
                <Suspense fallback={<Loading />}>
                  <SystemStatusPage api={frame.api} onSignedOut={frame.onSignedOut} />
                </Suspense>
              );
            case 'board':
              return (
                <JobBoard
                  api={frame.api}
                  onOpen={frame.openJob}
                  onSignedOut={frame.onSignedOut}
                  onOpenWork={() => frame.push({ kind: 'settings', page: 'work' })}
                />
              );
            case 'mine':
              return <OwnJobs {...frame} />;
            case 'checking':
              return (
                <main className="shell with-tabs roomy" aria-busy="true">
                  <p className="lede">Checking your account…</p>
                </main>
              );
          }
      }
      break;
    case 'job':
      return (
        <Suspense fallback={<Loading />}>
          <JobPage
            key={view.id}
            api={frame.api}
            id={view.id}
            viewerIsMechanic={frame.me?.user.role === 'MECHANIC'}
            onBack={back}
            onCloseOut={(id, tail) => frame.push({ kind: 'closeout', id, tail })}
            onCorrect={(id, tail, original) => frame.push({ kind: 'correct', id, tail, original })}
            onOpenMechanic={(id) => frame.push({ kind: 'mechanic', id })}
            onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
          />
        </Suspense>
      );
    case 'chat':
      return (
        <Suspense fallback={<Loading />}>
          <JobConversation key={view.jobId} api={frame.api} jobId={view.jobId} onBack={back} />
        </Suspense>
      );
    case 'deskjob':
      return (
        <DeskLoading>
          <DeskJobPage
            key={view.id}
            api={frame.api}
            id={view.id}
            onBack={back}
            onOpenJob={(id) => frame.push({ kind: 'job', id })}
            onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
          />
        </DeskLoading>
      );
    case 'desk':
      return (
        <DeskLoading>
          <DeskSection
            key={view.section}
            api={frame.api}
            me={frame.me}
            section={view.section}
            owner={isOwner(frame.me)}
            onGo={(section) => frame.reset(openDesk(section))}
            onOpenJob={(id) => frame.push({ kind: 'deskjob', id })}
            onOpenChat={(jobId) => frame.push({ kind: 'chat', jobId })}
            onSignedOut={frame.onSignedOut}
          />
        </DeskLoading>
      );
    case 'ledger':
      return (
        <Suspense fallback={<Loading />}>
          {view.which === 'earnings' ? (
            <EarningsLedgerPage api={frame.api} onBack={back} onOpenJob={frame.openJob} />
          ) : (
            <SpendLedgerPage api={frame.api} onBack={back} onOpenJob={frame.openJob} />
          )}
        </Suspense>
      );
    case 'settings':
      return (
        <Suspense fallback={null}>
          <SettingsScreen key={view.page} frame={frame} page={view.page} />
        </Suspense>
      );
    case 'howto':
      return (
        <Suspense fallback={<Loading />}>
          <HowItWorksPage
            api={frame.api}
            audiences={howItWorksAudiences(frame.me?.user.role)}
            onBack={back}
          />
        </Suspense>
      );
    case 'aircraft':
      return (
        <Suspense fallback={<Loading />}>
          <YourAircraft api={frame.api} onOpenJob={frame.openJob} onBack={back} />
        </Suspense>
      );
    case 'correct':
      return (
        <Suspense fallback={<Loading />}>
          <CorrectionView
            key={view.id}
            api={frame.api}
            jobId={view.id}
            tail={view.tail}
            original={view.original}
            onBack={back}
            onDone={() => frame.reset(jobOverHome(view.id))}
          />
        </Suspense>
      );
    case 'mechanic':
      return (
        <Suspense fallback={<Loading />}>
          <MechanicProfile key={view.id} api={frame.api} id={view.id} onBack={back} />
        </Suspense>
      );
    case 'post':
      return <PostJobForm api={frame.api} me={frame.me} onBack={back} onPosted={frame.onPosted} />;
    case 'closeout':
      return (
        <Suspense fallback={<Loading />}>
          <CloseOutForm
            key={view.id}
            api={frame.api}
            id={view.id}
            tail={view.tail}
            onBack={back}
            onDone={() => frame.reset(jobOverHome(view.id))}
          />
        </Suspense>
      );
  }
  // A view this build does not know (a stack kept by an older build) opens the home tab; a tab it
  // does not know, the user's own jobs.
  return view.kind === 'tab' ? <OwnJobs {...frame} /> : screenFor({ kind: 'tab', tab: 'jobs' }, frame);
}
