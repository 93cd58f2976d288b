// The board's state: what it loaded (`useBoardFeed`) and where the mechanic is (`useBoardFix`),
// how it is seen (map or list, the airport chosen on the map), the notices, and accepting a job.
import { useMemo, useState } from 'react';
import { ApiError } from '../../core/api/apiError';
import type { CachedResult } from '../../core/stores/responseCache';
import { useConfirm } from '../../ui/Dialog';
import { useNow } from '../../ui/useNow';
import { acceptFailureText, acceptMessage } from '../acceptOutcome';
import { acceptQuestion, groupBoardPins, isFinishedStatus, workingAwayNotice } from '../boardRows';
import {
  boardViewMode,
  hideWorkingAway,
  storeBoardViewMode,
  workingAwayHidden,
  type BoardViewMode,
} from '../boardStorage';
import { useBoardFeed, type BoardApi, type BoardFeed } from './useBoardFeed';
import { useBoardFix } from './useBoardFix';
import { type Me } from '../../core/api/records/account';
import { type JobListItem } from '../../core/api/records/job';

export const OFFLINE_ACCEPT_TEXT =
  'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.';

const rowsOf = (result: CachedResult<JobListItem[]> | null): JobListItem[] =>
  result && Array.isArray(result.data) ? result.data : [];

/** Whether the account may take work: unknown yet, no mechanic record, or fully verified. */
function mayAccept(me: Me | null): boolean {
  const mechanic = me?.mechanic;
  if (!mechanic) return true;
  return mechanic.verificationStatus === 'VERIFIED' && mechanic.idVerification === 'VERIFIED';
}

export function useJobBoard(api: BoardApi) {
  const [notice, setNotice] = useState<string | null>(null);
  const feed: BoardFeed = useBoardFeed(api, setNotice);
  const fix = useBoardFix();
  const [viewMode, setViewMode] = useState<BoardViewMode>(boardViewMode);
  const [selected, setSelected] = useState<string | null>(null);
  const [awayHidden, setAwayHidden] = useState(() => workingAwayHidden());

  const rows = rowsOf(feed.board);
  const firstCalls = useMemo(() => rows.some((row) => row.firstCall), [rows]);
  // The clock ticks only while a first call counts down.
  const now = useNow(firstCalls);
  // Only the map shows pins; a long board seen as a list groups none on every tick.
  const pins = useMemo(() => (viewMode === 'map' ? groupBoardPins(rows, now) : []), [rows, now, viewMode]);
  const selection = selected !== null && pins.some((pin) => pin.airport === selected) ? selected : null;
  const ownJobs = rowsOf(feed.mine);
  const mechanic = feed.me?.mechanic ?? null;

  const chooseMode = (mode: BoardViewMode) => {
    setViewMode(mode);
    storeBoardViewMode(mode);
  };
  const hideAway = () => {
    hideWorkingAway();
    setAwayHidden(true);
  };

  // Accepting: one job at a time, asked first (`dialog` shows the question); its outcome is the notice.
  const { ask, dialog } = useConfirm();
  const [accepting, setAccepting] = useState<string | null>(null);
  async function accept(row: JobListItem) {
    if (!(await ask({ title: acceptQuestion(row), confirm: 'Take it' }))) return;
    setAccepting(row.id);
    setNotice(null);
    try {
      setNotice(acceptMessage(await api.acceptJob(row.id)));
      feed.reload();
    } catch (error) {
      setNotice(acceptFailureText(error, OFFLINE_ACCEPT_TEXT));
      if (error instanceof ApiError && error.code === 'conflict') feed.reload();
    } finally {
      setAccepting(null);
    }
  }

  return {
    ...feed,
    notice,
    fix,
    now,
    rows,
    pins,
    selection,
    setSelected,
    /** The rows the list shows: on the map, only the chosen airport's. */
    listed: viewMode === 'map' && selection !== null ? rows.filter((row) => row.airport === selection) : rows,
    ownJobs,
    activeOwn: ownJobs.filter((job) => !isFinishedStatus(job)),
    finishedOwn: ownJobs.filter(isFinishedStatus),
    mechanic,
    gateOpen: mayAccept(feed.me),
    away: awayHidden ? null : workingAwayNotice(fix, mechanic),
    hideAway,
    viewMode,
    chooseMode,
    accepting,
    accept,
    dialog,
  };
}

export type JobBoardState = ReturnType<typeof useJobBoard>;
