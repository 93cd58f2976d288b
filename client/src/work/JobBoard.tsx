// The mechanic's home tab: the open jobs offered to them as a map of airports and a list, with
// accept and answer buttons, beside their own jobs in progress and finished. The state, loading
// and accepting live in `board/useJobBoard`; each part of the screen is a section in `board/`.
import { AlertStatusLine, SnoozedLine } from './AlertLines';
import { BoardList } from './board/BoardList';
import { BoardMap } from './board/BoardMap';
import { WorkingAwayNote, WorkScopeNote } from './board/BoardNotes';
import { BoardStatusLines } from './board/BoardStatusLines';
import { DutyChip, VerificationNotice } from './board/MechanicStanding';
import type { BoardApi } from './board/useBoardFeed';
import { useJobBoard } from './board/useJobBoard';
import { ViewModeSwitch } from './board/ViewModeSwitch';
import { HomeHeader } from '../ui/HomeHeader';
import { OwnJobList } from './OwnJobList';
import './jobBoard.css';

export { OFFLINE_ACCEPT_TEXT } from './board/useJobBoard';

export interface JobBoardProps {
  api: BoardApi;
  onOpen: (id: string) => void;
  onOpenWork: () => void;
}

export function JobBoard({ api, onOpen, onOpenWork }: JobBoardProps) {
  const board = useJobBoard(api);
  const { rows, ownJobs, activeOwn, finishedOwn, mechanic, me, viewMode } = board;
  const main = (
    <section className="home-main">
      {ownJobs.length > 0 && (
        <h2 className="list-head">
          Open board <span className="count">{rows.length}</span>
        </h2>
      )}
      <ViewModeSwitch viewMode={viewMode} chooseMode={board.chooseMode} />
      <WorkingAwayNote away={board.away} hideAway={board.hideAway} onOpenWork={onOpenWork} />
      <WorkScopeNote
        workChoices={board.board?.workChoices}
        requestedAll={board.requestedAll}
        chooseScope={board.chooseScope}
      />
      {viewMode === 'map' && <BoardMap {...board} />}
      <BoardList {...board} onOpen={onOpen} />
      {finishedOwn.length > 0 && <OwnJobList title="Finished" jobs={finishedOwn} onOpen={onOpen} />}
    </section>
  );

  return (
    <main className="shell with-tabs roomy">
      <HomeHeader title="Open jobs" right={mechanic ? <DutyChip on={mechanic.isAvailable} /> : undefined} />
      <p className="home-sub">
        <AlertStatusLine />
      </p>
      <SnoozedLine />
      <VerificationNotice me={me} />
      <BoardStatusLines {...board} />
      {/* One shape whether or not the side column shows, so that the map is not made again. */}
      <div className={activeOwn.length > 0 ? 'home-cols' : undefined}>
        {activeOwn.length > 0 && (
          <OwnJobList title="Your jobs" jobs={activeOwn} onOpen={onOpen} column="side" />
        )}
        {main}
      </div>
      {board.dialog}
    </main>
  );
}
