// The frame's view table: which screen each view shows. Screens that this build does not have yet
// are plainly marked stand-ins.
import type { ReactElement } from 'react';
import type { ApiClient } from '../apiClient';
import type { Me } from '../account';
import { JobBoard, YourJobs } from '../../work/lazy';
import { PendingScreen } from './PendingScreen';
import { jobsTabScreen } from './tabs';
import type { View } from './views';

export interface FrameCallbacks {
  api: ApiClient;
  me: Me | null;
  pop: () => void;
  push: (view: View) => void;
  openJob: (id: string) => void;
  onSignedOut: () => void;
}

const DESK_SECTION_TITLES: Record<string, string> = {
  users: 'People',
  reports: 'Safety reports',
  levels: 'Level requests',
  questions: 'Help questions',
  invites: 'Invites',
  audit: 'Audit',
  business: 'Business',
};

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
          return <PendingScreen title="Activity" />;
        case 'account':
          return <AccountStandIn {...frame} />;
        case 'mine':
          return <OwnJobs {...frame} />;
        case 'jobs':
          switch (jobsTabScreen(frame.me)) {
            case 'desk':
              return <PendingScreen title="Desk" />;
            case 'status':
              return <PendingScreen title="System status" />;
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
      return <PendingScreen key={view.id} title="Desk job" onBack={back} />;
    case 'desk':
      return <PendingScreen title={DESK_SECTION_TITLES[view.section] ?? 'Configuration'} onBack={back} />;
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
