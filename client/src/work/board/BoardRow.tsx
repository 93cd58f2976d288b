// One card of the board, drawn again only when its own job, its distance or what its button
// depends on changed: a poll that left a job as it was, or a second ticking for another job's
// first call, leaves this one alone.
import { memo } from 'react';
import { JobCard } from '../../ui/jobs/JobCard';
import { countdownStep, secondsUntil } from '../../ui/jobs/firstCall';
import { SteppedStatus } from '../../ui/SteppedStatus';
import { firstCallLine } from '../boardRows';
import { BoardRowAction, type BoardRowActionProps } from './BoardRowAction';

/** The first-call line under a card, read out at the countdown's steps rather than every second. */
function firstCallNote(row: BoardRowActionProps['row'], now: number) {
  const line = firstCallLine(row, now);
  if (line === null || !row.firstCall) return null;
  return <SteppedStatus text={line} step={countdownStep(secondsUntil(row.firstCall.until, now))} />;
}

export interface BoardRowProps extends BoardRowActionProps {
  fromYou: number | null;
  /** The card's position in the list, from 1, and the list's length. */
  position: number;
  size: number;
  /** The grid row the card starts, whose height it gives: only the first card of each row has one. */
  gridRow?: number;
  measure?: (element: HTMLLIElement | null) => void;
}

export const BoardRow = memo(function BoardRow({
  fromYou,
  position,
  size,
  gridRow,
  measure,
  ...act
}: BoardRowProps) {
  const { row, now, onOpen } = act;
  return (
    <JobCard
      ref={measure}
      job={row}
      onOpen={onOpen}
      fromYou={fromYou}
      note={firstCallNote(row, now)}
      action={<BoardRowAction {...act} />}
      place={{ position, size, row: gridRow }}
    />
  );
});
