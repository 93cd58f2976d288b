// The frame's view table: which screen each view shows. Screens that this build does not have yet
// are plainly marked stand-ins.
import { lazy, Suspense, type ReactElement } from 'react';
import type { ApiClient } from '../apiClient';
import type { Me } from '../account';
import { PendingScreen } from './PendingScreen';
import { isOwner, jobsTabScreen } from './tabs';
import { openDesk, type View, type ViewStack } from './views';

export interface FrameCallbacks {
  api: ApiClient;
  me: Me | null;
  pop: () => void;
  push: (view: View) => void;
  /** Makes the stack the given one. */
  reset: (stack: ViewStack) => void;
  onSignedOut: () => void;
}

// The desk is a chunk of its own: only a desk user's frame ever asks for it.
const loadDesk = () => import('../../desk');
const DeskOverview = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskOverview })));
const DeskJobPage = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskJobPage })));
const DeskSectionStandIn = lazy(() => loadDesk().then((desk) => ({ default: desk.DeskSectionStandIn })));

function DeskLoading({ children }: { children: ReactElement }) {
  return (
    <Suspense
      fallback={
        <main className="shell wide with-tabs desk">
          <p className="lede">Loading the desk…</p>
        </main>
      }
    >
      {children}
    </Suspense>
  );
}

function AccountStandIn({ api, onSignedOut }: FrameCallbacks) {
  async function logOut() {
    try {
      await api.signOut();
    } catch {
      // The token and the device's keys go whether or not the service answered.
    }
    onSignedOut();
  }
  return (
    <main className="shell with-tabs roomy">
      <h1 className="wordmark">Account</h1>
      <p className="lede">Settings are not part of this build yet.</p>
      <button type="button" className="secondary" onClick={() => void logOut()}>
        Log out
      </button>
    </main>
  );
}

export function screenFor(view: View, frame: FrameCallbacks): ReactElement {
  const back = frame.pop;
  switch (view.kind) {
    case 'tab':
      switch (view.tab) {
        case 'activity':
          return <PendingScreen title="Activity" />;
        case 'account':
          return <AccountStandIn {...frame} />;
        case 'mine':
          return <PendingScreen title="Your jobs" />;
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
              return <PendingScreen title="System status" />;
            case 'board':
              return <PendingScreen title="Jobs near you" />;
            case 'mine':
              return <PendingScreen title="Your jobs" />;
            case 'checking':
              return (
                <main className="shell with-tabs roomy">
                  <p className="lede">Checking your account…</p>
                </main>
              );
          }
      }
      break;
    case 'job':
      return <PendingScreen key={view.id} title="Job" onBack={back} />;
    case 'chat':
      return <PendingScreen key={view.jobId} title="Messages" onBack={back} />;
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
      // The desk's other sections come in later builds; each is headed like every desk page.
      return (
        <DeskLoading>
          <DeskSectionStandIn
            key={view.section}
            section={view.section}
            owner={isOwner(frame.me)}
            onGo={(section) => frame.reset(openDesk(section))}
          />
        </DeskLoading>
      );
    case 'ledger':
      return <PendingScreen title={view.which === 'earnings' ? 'Earnings' : 'Spend'} onBack={back} />;
    case 'settings':
      return <PendingScreen key={view.page} title="Settings" onBack={back} />;
    case 'howto':
      return <PendingScreen title="How it works" onBack={back} />;
    case 'aircraft':
      return <PendingScreen title="Your aircraft" onBack={back} />;
    case 'correct':
      return <PendingScreen title="Correction" onBack={back} />;
    case 'mechanic':
      return <PendingScreen key={view.id} title="Mechanic" onBack={back} />;
    case 'post':
      return <PendingScreen title="Post a job" onBack={back} />;
    case 'closeout':
      return <PendingScreen title="Close out" onBack={back} />;
  }
  return <PendingScreen title="Quorvel" />;
}
