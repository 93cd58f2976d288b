// A test page for the style sheet, built only by the browser-flow runner: the shared pieces (job
// cards, the tracker, the maps, the lock screen), each alone in a state chosen by the address's
// "show" key, with the client's own style sheet.
import '../../../src/ui/styles/index.css';
import { StrictMode, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { initTheme } from '../../../src/ui/theme';
import { EmptyState } from '../../../src/ui/EmptyState';
import { HomeHeader } from '../../../src/ui/HomeHeader';
import { TabBar } from '../../../src/ui/TabBar';
import { JobCard } from '../../../src/ui/jobs/JobCard';
import { JobTracker } from '../../../src/ui/jobs/JobTracker';
import type { JobListItem } from '../../../src/core/api/records/job';
import { ApproachView } from '../../../src/ui/map/ApproachView';
import { JobsMap } from '../../../src/ui/map/JobsMap';
import { ShareLocationPanel } from '../../../src/ui/map/ShareLocationPanel';
import type { PositionApi } from '../../../src/ui/map/positionSink';
import { WaitingForLocation } from '../../../src/ui/map/WaitingForLocation';
import { setMapLibraryImporter } from '../../../src/ui/map/mapLibrary';
import { destinationPoint } from '../../../src/ui/map/mapMath';
import { LockScreen } from '../../../src/app/LockScreen';

declare global {
  interface Window {
    /** What the page's buttons did, in order, for the flows to read. */
    quorvelLook?: { presses: string[] };
  }
}

const presses: string[] = [];
window.quorvelLook = { presses };
const press = (what: string) => () => presses.push(what);

const HOUR = 3_600_000;
const posted = (hours: number) => new Date(Date.now() - hours * HOUR).toISOString();

const JOBS: JobListItem[] = [
  {
    id: 'grounded',
    tail: 'N482QV',
    status: 'SUBMITTED',
    urgency: 'GROUNDED_NOW',
    matchMode: 'FIRST',
    airport: 'KAPA',
    airportName: 'Centennial',
    aircraft: 'Beechcraft King Air 350',
    issue:
      'Left engine will not start: starter-generator turns but no light-off. Crew is waiting at the FBO.',
    postedAt: posted(0.5),
    budgetCents: 120000,
    miles: 12,
    part135: true,
  },
  {
    id: 'within',
    tail: 'N77TB',
    status: 'SUBMITTED',
    urgency: 'WITHIN_24H',
    matchMode: 'CHOOSE',
    airport: 'KBJC',
    airportName: 'Rocky Mountain Metropolitan',
    aircraft: 'Cessna 182T',
    issue: 'Alternator light on after start; voltage drops to 12.1 V in cruise.',
    postedAt: posted(3),
    budgetCents: null,
    wantedLine: 'Wanted by tomorrow, 9:00 AM',
    miles: 21,
  },
  {
    id: 'ahead',
    tail: 'N1QV',
    status: 'SUBMITTED',
    urgency: 'SCHEDULING_AHEAD',
    matchMode: 'FIRST',
    airport: 'KDEN',
    aircraft: 'Piper PA-28-181',
    issue: 'Annual inspection, planned for next week.',
    postedAt: posted(26),
    budgetCents: 90000,
    workTypeTag: 'Annual',
  },
];

const STATUS_JOBS: JobListItem[] = (['EN_ROUTE', 'IN_PROGRESS', 'COMPLETE', 'CANCELLED'] as const).map(
  (status, i) => ({
    ...JOBS[i % JOBS.length],
    id: `status-${status}`,
    status,
    finishedAt: status === 'COMPLETE' || status === 'CANCELLED' ? posted(2) : null,
  }),
);

const TABS = [
  { key: 'jobs', label: 'Jobs', icon: 'wrench' },
  { key: 'activity', label: 'Activity', icon: 'bell' },
  { key: 'account', label: 'Account', icon: 'user' },
] as const;

function Cards() {
  const [tab, setTab] = useState<string>('jobs');
  return (
    <>
      <div className="tabbar-host roomy">
        <TabBar tabs={TABS} active={tab} onSelect={setTab} />
      </div>
      <main className="shell with-tabs roomy">
        <HomeHeader title="Jobs near you" right={<span className="duty on">On duty</span>} />
        <h2 className="list-head">
          Open jobs <span className="count">{JOBS.length}</span>
        </h2>
        <ul className="jobs">
          <JobCard
            job={JOBS[0]}
            onOpen={press('open grounded')}
            action={
              <button type="button" onClick={press('take grounded')}>
                Take job
              </button>
            }
          />
          <JobCard job={JOBS[1]} onOpen={press('open within')} note="You answered: $640 · there by 8:30 AM" />
          <JobCard job={JOBS[2]} onOpen={press('open ahead')} />
        </ul>
        <h2 className="list-head">Your jobs</h2>
        <ul className="jobs">
          {STATUS_JOBS.map((job) => (
            <JobCard key={job.id} job={job} showStatus onOpen={press(`open ${job.id}`)} />
          ))}
        </ul>
        <JobTracker status="EN_ROUTE" viewer="operator" mechanicName="Dana Ruiz" etaText="10:40 AM" />
        <EmptyState icon="wrench" title="No open jobs near you">
          <p>New jobs within your travel radius show up here, and you get an alert.</p>
        </EmptyState>
      </main>
    </>
  );
}

const KAPA = { latitude: 39.5701, longitude: -104.8494 };
const mechanic = { ...destinationPoint(KAPA, 6, 240), at: new Date().toISOString(), etaAt: null };
const positionApi: PositionApi = {
  sharePosition: () => Promise.resolve(null),
  stopSharingPosition: () => Promise.resolve(null),
  tokens: { get: () => null },
};

function Maps() {
  const [selected, setSelected] = useState<string | null>(null);
  return (
    <main className="shell">
      <ApproachView mechanic={mechanic} aircraft={KAPA} airport="KAPA" name="Dana Ruiz" />
      <JobsMap
        pins={[
          {
            airport: 'KAPA',
            latitude: 39.5701,
            longitude: -104.8494,
            count: 2,
            urgent: true,
            firstCall: false,
          },
          {
            airport: 'KBJC',
            latitude: 39.9088,
            longitude: -105.1172,
            count: 1,
            urgent: false,
            firstCall: true,
          },
        ]}
        selected={selected}
        onSelect={setSelected}
      />
      <div className="panel">
        <ShareLocationPanel api={positionApi} jobId="job-1" />
      </div>
    </main>
  );
}

function Radar() {
  return (
    <main className="shell">
      <ApproachView mechanic={mechanic} aircraft={KAPA} airport="KAPA" name="Dana Ruiz" />
      <div className="panel">
        <WaitingForLocation aircraft={KAPA} airport="KAPA" name="Dana Ruiz" />
      </div>
    </main>
  );
}

const show = new URLSearchParams(location.search).get('show');
if (show === 'radar') setMapLibraryImporter(() => Promise.reject(new Error('no maps here')));

function Page() {
  switch (show) {
    case 'maps':
      return <Maps />;
    case 'radar':
      return <Radar />;
    case 'lock':
      return (
        <LockScreen
          verify={() => Promise.resolve(false)}
          onUnlocked={press('unlocked')}
          onSignOut={press('signed out')}
        />
      );
    default:
      return <Cards />;
  }
}

initTheme();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Page />
  </StrictMode>,
);
