// The frame's view table: which screen each view shows. Screens that this build does not have yet
// are plainly marked stand-ins.
import { lazy, Suspense, type ReactElement } from 'react';
import type { ApiClient } from '../api/apiClient';
import type { Me } from '../api/account';
import { PendingScreen } from './PendingScreen';
import { jobsTabScreen } from './tabs';
import type { View, ViewStack } from './views';

export interface FrameCallbacks {
  api: ApiClient;
  me: Me | null;
  pop: () => void;
  onSignedOut: () => void;
  setMe: (me: Me) => void;
  setStack: (change: (stack: ViewStack) => ViewStack) => void;
}

const SettingsScreen = lazy(() => import('../../account/SettingsScreen'));

const DESK_SECTION_TITLES: Record<string, string> = {
  users: 'People',
  reports: 'Safety reports',
  levels: 'Level requests',
  questions: 'Help questions',
  invites: 'Invites',
  audit: 'Audit',
  business: 'Business',
};

export function screenFor(view: View, frame: FrameCallbacks): ReactElement {
  const back = frame.pop;
  switch (view.kind) {
    case 'tab':
      switch (view.tab) {
        case 'activity':
          return <PendingScreen title="Activity" />;
        case 'account':
          return (
            <Suspense fallback={null}>
              <SettingsScreen frame={frame} page={null} />
            </Suspense>
          );
        case 'mine':
          return <PendingScreen title="Your jobs" />;
        case 'jobs':
          switch (jobsTabScreen(frame.me)) {
            case 'desk':
              return <PendingScreen title="Desk" />;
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
      return <PendingScreen key={view.id} title="Desk job" onBack={back} />;
    case 'desk':
      return <PendingScreen title={DESK_SECTION_TITLES[view.section] ?? 'Configuration'} onBack={back} />;
    case 'ledger':
      return <PendingScreen title={view.which === 'earnings' ? 'Earnings' : 'Spend'} onBack={back} />;
    case 'settings':
      return (
        <Suspense fallback={null}>
          <SettingsScreen key={view.page} frame={frame} page={view.page} />
        </Suspense>
      );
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
