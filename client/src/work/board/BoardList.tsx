// The open jobs as cards, or what stands in their place: the board still being read, no job in the
// chosen work (with the way to see all of them), or no open job at all.
import { milesBetween } from '../../core/location/position';
import { EmptyState } from '../../ui/EmptyState';
import { JobCard } from '../../ui/jobs/JobCard';
import { countdownStep, secondsUntil } from '../../ui/jobs/firstCall';
import { SteppedStatus } from '../../ui/SteppedStatus';
import { firstCallLine } from '../boardRows';
import { BoardRowAction } from './BoardRowAction';
import { ScopeButton } from './ScopeButton';
import type { JobBoardState } from './useJobBoard';
import { type JobListItem } from '../../core/api/records/job';

/** The first-call line under a card, read out at the countdown's steps rather than every second. */
function firstCallNote(row: JobListItem, now: number) {
  const line = firstCallLine(row, now);
  if (line === null || !row.firstCall) return null;
  return <SteppedStatus text={line} step={countdownStep(secondsUntil(row.firstCall.until, now))} />;
}

export type BoardListProps = Pick<
  JobBoardState,
  | 'board'
  | 'rows'
  | 'listed'
  | 'fix'
  | 'now'
  | 'mechanic'
  | 'accepting'
  | 'accept'
  | 'gateOpen'
  | 'requestedAll'
  | 'chooseScope'
> & { onOpen: (id: string) => void };

export function BoardList({ board, rows, listed, fix, mechanic, ...act }: BoardListProps) {
  const { now, onOpen } = act;
  if (board === null) return <p className="lede">Nothing saved on this device yet. Checking…</p>;
  if (rows.length === 0 && board.workChoices?.applied === true) {
    return (
      <EmptyState icon="wrench" title="No open jobs in the work you chose">
        <p>{`Your board is showing only the work you chose: ${board.workChoices?.summary ?? ''}. That is your choice, not the whole board. Other jobs may be open.`}</p>
        <div className="empty-actions">
          <ScopeButton {...act} all label="Show all jobs" className="secondary" />
        </div>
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
          action={<BoardRowAction {...act} row={row} />}
        />
      ))}
    </ul>
  );
}
