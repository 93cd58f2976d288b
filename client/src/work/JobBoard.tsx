// The mechanic's home tab: the open jobs offered to them as a map of airports and a list, with
// accept and answer buttons, beside their own jobs in progress and finished.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { ApiClient, BoardResult } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { ApiError, screenStateOf } from '../core/api/apiError';
import { cacheAgeText } from '../core/stores/cacheAgeText';
import { isLocationAllowed, oneGoodFix } from '../core/location/devicePosition';
import { milesBetween, type GeoPoint } from '../core/location/position';
import { LIST_POLL_MS, useVisibleInterval } from '../core/api/polling';
import type { CachedResult } from '../core/stores/responseCache';
import { EmptyState } from '../ui/EmptyState';
import { HomeHeader } from '../ui/HomeHeader';
import { formatMoney } from '../ui/format/money';
import { rowActionName } from '../ui/format/text';
import { JobCard } from '../ui/jobs/JobCard';
import { countdownStep, formatMinSec, secondsUntil } from '../ui/jobs/firstCall';
import type { JobListItem } from '../core/api/records/job';
import { workChoicesLine } from '../ui/jobs/workChoices';
import { JobsMap } from '../ui/map/JobsMap';
import { SteppedStatus } from '../ui/SteppedStatus';
import { useNow } from '../ui/useNow';
import { AlertStatusLine, SnoozedLine } from './AlertLines';
import { acceptFailureText, acceptMessage } from './acceptOutcome';
import {
  acceptLabel,
  acceptQuestion,
  counted,
  firstCallLine,
  groupBoardPins,
  isFinished,
  othersFirstCallSeconds,
  workingAwayNotice,
} from './boardRows';
import {
  boardViewMode,
  hideWorkingAway,
  storeBoardViewMode,
  workingAwayHidden,
  type BoardViewMode,
} from './boardStorage';
import { OwnJobList } from './OwnJobList';
import '../ui/styles/families/job-board.css';

/** The first-call line under a card, read out at the countdown's steps rather than every second. */
function firstCallNote(row: JobListItem, now: number) {
  const line = firstCallLine(row, now);
  if (line === null || !row.firstCall) return null;
  return <SteppedStatus text={line} step={countdownStep(secondsUntil(row.firstCall.until, now))} />;
}

/** A location fix every five minutes while the board is shown. */
export const BOARD_FIX_MS = 300_000;

export const OFFLINE_ACCEPT_TEXT =
  'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.';
const OFFLINE_BANNER =
  'No connection. The app still works: you are seeing what this device already knows, and anything you write will send when you are back.';

export type BoardApi = Pick<
  ApiClient,
  | 'cachedBoard'
  | 'refreshBoard'
  | 'cachedMine'
  | 'refreshMine'
  | 'me'
  | 'acceptJob'
  | 'pendingWrites'
  | 'flushQueue'
>;

export interface JobBoardProps {
  api: BoardApi;
  onOpen: (id: string) => void;
  onSignedOut: () => void;
  onOpenWork: () => void;
}

const rowsOf = (result: CachedResult<JobListItem[]> | null): JobListItem[] =>
  result && Array.isArray(result.data) ? result.data : [];

const droppedText = (n: number): string =>
  `${counted(n, 'message')} waited too long to send and ${n === 1 ? 'was' : 'were'} discarded.`;

function initiallyOnline(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}

/** Whether the account may take work: unknown yet, no mechanic record, or fully verified. */
export function mayAccept(me: Me | null): boolean {
  const mechanic = me?.mechanic;
  if (!mechanic) return true;
  return mechanic.verificationStatus === 'VERIFIED' && mechanic.idVerification === 'VERIFIED';
}

function VerificationNotice({ me }: { me: Me | null }) {
  const mechanic = me?.mechanic;
  if (!mechanic) return null;
  if (mechanic.verificationStatus !== 'VERIFIED') {
    return (
      <p className="notice">
        Your certificate is still being checked. You can read the board, but you cannot accept work until
        dispatch has verified it.
      </p>
    );
  }
  if (mechanic.idVerification === 'VERIFIED') return null;
  return (
    <p className="notice">
      {mechanic.idVerification === 'PENDING'
        ? 'Your government ID check is still being reviewed. You can take jobs once it clears.'
        : 'Verify your government ID under Account to start taking jobs. It takes a couple of minutes.'}
    </p>
  );
}

function DutyChip({ on }: { on: boolean }) {
  return (
    <span className={on ? 'duty on' : 'duty'}>
      <span className="duty-dot" aria-hidden="true" />
      {on ? 'On duty' : 'Off duty'}
    </span>
  );
}

export function JobBoard({ api, onOpen, onSignedOut, onOpenWork }: JobBoardProps) {
  const [board, setBoard] = useState<BoardResult | null>(() => api.cachedBoard());
  const [requestedAll, setRequestedAll] = useState(false);
  const scopeRef = useRef(false);
  const [mine, setMine] = useState(() => api.cachedMine());
  const [me, setMe] = useState<Me | null>(null);
  const [online, setOnline] = useState(initiallyOnline);
  const [failedOffline, setFailedOffline] = useState(false);
  const [errorText, setErrorText] = useState<string | null>(null);
  const [pending, setPending] = useState(0);
  const [accepting, setAccepting] = useState<string | null>(null);
  const [viewMode, setViewMode] = useState<BoardViewMode>(boardViewMode);
  const [selected, setSelected] = useState<string | null>(null);
  const [fix, setFix] = useState<GeoPoint | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [awayHidden, setAwayHidden] = useState(() => workingAwayHidden());

  const signedOut = useRef(onSignedOut);
  useEffect(() => {
    signedOut.current = onSignedOut;
  });

  const reload = useCallback(() => {
    api.refreshMine().then(setMine, () => {
      // The own jobs stay as they were.
    });
    const scope = scopeRef.current;
    api.refreshBoard({ all: scope }).then(
      (result) => {
        if (scopeRef.current !== scope) return;
        setBoard(result);
        setFailedOffline(false);
        setErrorText(null);
      },
      (error: unknown) => {
        const state = screenStateOf(error);
        setFailedOffline(state.kind === 'offline');
        setErrorText(state.kind === 'error' ? state.message : null);
        if (state.kind === 'signedOut') signedOut.current();
      },
    );
  }, [api]);

  useVisibleInterval(reload, true, LIST_POLL_MS);

  // The back routine: on opening, and whenever the window comes back online or gets the focus.
  useEffect(() => {
    let live = true;
    const back = async () => {
      setOnline(true);
      try {
        const result = await api.flushQueue();
        const dropped = result?.dropped.length ?? 0;
        if (live && dropped > 0) setNotice(droppedText(dropped));
      } catch {
        // Whatever the flush did, the count and the board are read again.
      }
      try {
        const count = await api.pendingWrites();
        if (live) setPending(count);
      } catch {
        // The count stays.
      }
      if (live) reload();
    };
    const onBack = () => void back();
    const onOffline = () => setOnline(false);
    onBack();
    window.addEventListener('online', onBack);
    window.addEventListener('focus', onBack);
    window.addEventListener('offline', onOffline);
    return () => {
      live = false;
      window.removeEventListener('online', onBack);
      window.removeEventListener('focus', onBack);
      window.removeEventListener('offline', onOffline);
    };
  }, [api, reload]);

  useEffect(() => {
    let live = true;
    api.me().then(
      (account) => {
        if (live) setMe(account);
      },
      () => {
        // The gates stay open until the account is known.
      },
    );
    return () => {
      live = false;
    };
  }, [api]);

  // The mechanic's position, only where location is already allowed: the board never asks.
  useEffect(() => {
    let live = true;
    const take = async () => {
      if (!(await isLocationAllowed())) return;
      const result = await oneGoodFix();
      if (live && result.ok) setFix({ latitude: result.fix.latitude, longitude: result.fix.longitude });
    };
    const attempt = () => void take().catch(() => {});
    attempt();
    // The timer shares the effect's cancellation flag with the fix in flight.
    // eslint-disable-next-line no-restricted-globals
    const timer = setInterval(attempt, BOARD_FIX_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, []);

  const rows = rowsOf(board);
  const now = useNow(rows.some((row) => row.firstCall));
  const pins = useMemo(() => groupBoardPins(rows, now), [rows, now]);
  const selection = selected !== null && pins.some((pin) => pin.airport === selected) ? selected : null;
  const listed =
    viewMode === 'map' && selection !== null ? rows.filter((row) => row.airport === selection) : rows;
  const ownJobs = rowsOf(mine);
  const activeOwn = ownJobs.filter((job) => !isFinished(job));
  const finishedOwn = ownJobs.filter(isFinished);
  const mechanic = me?.mechanic ?? null;
  const gateOpen = mayAccept(me);
  const scope = workChoicesLine(board?.workChoices);
  const applied = board?.workChoices?.applied === true;
  const away = awayHidden ? null : workingAwayNotice(fix, mechanic);

  const chooseScope = (all: boolean) => {
    scopeRef.current = all;
    setRequestedAll(all);
    reload();
  };
  const chooseMode = (mode: BoardViewMode) => {
    setViewMode(mode);
    storeBoardViewMode(mode);
  };

  async function accept(row: JobListItem) {
    if (!window.confirm(acceptQuestion(row))) return;
    setAccepting(row.id);
    setNotice(null);
    try {
      setNotice(acceptMessage(await api.acceptJob(row.id)));
      reload();
    } catch (error) {
      setNotice(acceptFailureText(error, OFFLINE_ACCEPT_TEXT));
      if (error instanceof ApiError && error.code === 'conflict') reload();
    } finally {
      setAccepting(null);
    }
  }

  function rowAction(row: JobListItem) {
    if (row.matchMode === 'CHOOSE') {
      const quote = row.answered?.quoteCents;
      const label = row.answered
        ? quote != null
          ? `You answered · ${formatMoney(quote)}`
          : 'You answered'
        : 'Respond';
      return (
        <button
          type="button"
          className="secondary"
          aria-label={rowActionName(label, row.tail)}
          onClick={() => onOpen(row.id)}
        >
          {label}
        </button>
      );
    }
    const held = othersFirstCallSeconds(row, now);
    const label =
      accepting === row.id
        ? 'Accepting…'
        : held > 0
          ? `Opens in ${formatMinSec(held)}`
          : acceptLabel(row.budgetCents);
    return (
      <button
        type="button"
        disabled={accepting !== null || !gateOpen || held > 0}
        aria-label={rowActionName(label, row.tail)}
        onClick={() => void accept(row)}
      >
        {label}
      </button>
    );
  }

  const scopeButton = (all: boolean, label: string, className?: string) => {
    const loading = requestedAll === all;
    return (
      <button type="button" className={className} disabled={loading} onClick={() => chooseScope(all)}>
        {loading ? 'Loading…' : label}
      </button>
    );
  };

  const mapNote = () => {
    if (pins.length === 0) {
      return rows.length === 0 && applied
        ? "No open jobs in the work you chose right now. A new one appears here as a pin, and you're alerted."
        : "No open jobs on the map right now. A new one appears here as a pin, and you're alerted.";
    }
    if (selection !== null) return `${counted(listed.length, 'job')} at ${selection}. `;
    return 'Tap an airport to see only its jobs. ';
  };

  const list = () => {
    if (board === null) return <p className="lede">Nothing saved on this device yet. Checking…</p>;
    if (rows.length === 0 && applied) {
      return (
        <EmptyState icon="wrench" title="No open jobs in the work you chose">
          <p>{`Your board is showing only the work you chose: ${board.workChoices?.summary ?? ''}. That is your choice, not the whole board. Other jobs may be open.`}</p>
          <div className="empty-actions">{scopeButton(true, 'Show all jobs', 'secondary')}</div>
        </EmptyState>
      );
    }
    if (rows.length === 0) {
      return (
        <EmptyState icon="wrench" title="No open jobs right now">
          <p>
            {mechanic?.isAvailable === false
              ? 'You are off duty. Turn yourself on duty under Account to be told about new jobs.'
              : 'Grounded aircraft near you show up here the moment they are posted.'}
          </p>
        </EmptyState>
      );
    }
    return (
      <ul className="jobs">
        {listed.map((row) => (
          <JobCard
            key={row.id}
            job={row}
            onOpen={onOpen}
            fromYou={
              fix && row.lat != null && row.lng != null
                ? milesBetween(fix, { latitude: row.lat, longitude: row.lng })
                : null
            }
            note={firstCallNote(row, now)}
            action={rowAction(row)}
          />
        ))}
      </ul>
    );
  };

  const main = (
    <section className="home-main">
      {ownJobs.length > 0 && (
        <h2 className="list-head">
          Open board <span className="count">{rows.length}</span>
        </h2>
      )}
      <div className="board-view" role="group" aria-label="How to see the open jobs">
        {(['map', 'list'] as const).map((mode) => (
          <button key={mode} type="button" aria-pressed={viewMode === mode} onClick={() => chooseMode(mode)}>
            {mode === 'map' ? 'Map' : 'List'}
          </button>
        ))}
      </div>
      {away && (
        <div className="board-map-note" role="status">
          {`${away.line} `}
          <button type="button" className="link" onClick={onOpenWork}>
            Get jobs around here
          </button>{' '}
          <button
            type="button"
            className="link"
            onClick={() => {
              hideWorkingAway();
              setAwayHidden(true);
            }}
          >
            Not now
          </button>
        </div>
      )}
      {scope && (
        <div className="board-map-note" role="status">
          {`${scope.line} `}
          {scopeButton(scope.all, scope.button, 'link')}
        </div>
      )}
      {viewMode === 'map' && (
        <>
          <JobsMap
            pins={pins}
            selected={selection}
            onSelect={setSelected}
            home={mechanic?.homeBasePoint ?? null}
          />
          {/* The region stays while its words change, so that the filter a pin sets is announced. */}
          <div className="board-map-note">
            <span role="status">{mapNote()}</span>
            {pins.length > 0 && selection !== null && (
              <button type="button" className="link" onClick={() => setSelected(null)}>
                {`Show all ${rows.length}`}
              </button>
            )}
          </div>
        </>
      )}
      {list()}
      {finishedOwn.length > 0 && <OwnJobList title="Finished" jobs={finishedOwn} onOpen={onOpen} />}
    </section>
  );

  const age = board?.stale ? cacheAgeText(board.ageMs) : null;
  return (
    <main className="shell with-tabs roomy">
      <HomeHeader title="Open jobs" right={mechanic ? <DutyChip on={mechanic.isAvailable} /> : undefined} />
      <p className="home-sub">
        <AlertStatusLine />
      </p>
      <SnoozedLine />
      <VerificationNotice me={me} />
      {(!online || failedOffline) && (
        <p className="banner-offline" role="status">
          {OFFLINE_BANNER}
        </p>
      )}
      {errorText !== null && (
        <p className="banner-offline" role="status">
          {`The board is not updating. ${errorText} You are seeing what this device already knows.`}
        </p>
      )}
      {pending > 0 && (
        <p className="stale" role="status">
          {`${counted(pending, 'message')} waiting to send.`}
        </p>
      )}
      {age !== null && <p className="stale">{`Showing the board as of ${age}.`}</p>}
      {notice !== null && <p className="notice">{notice}</p>}
      {/* One shape whether or not the side column shows, so that the map is not made again. */}
      <div className={activeOwn.length > 0 ? 'home-cols' : undefined}>
        {activeOwn.length > 0 && (
          <OwnJobList title="Your jobs" jobs={activeOwn} onOpen={onOpen} column="side" />
        )}
        {main}
      </div>
    </main>
  );
}
