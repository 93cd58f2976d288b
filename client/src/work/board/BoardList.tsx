// The open jobs as cards, or what stands in their place: the board still being read, no job in the
// chosen work (with the way to see all of them), or no open job at all.
// However long the board, only the cards on screen and a margin are drawn (`useWindowedGrid`); each
// card says its place in the whole list, and one that did not change is not drawn again. The card
// holding the focus stays drawn however far the board scrolls, and when it leaves the board the focus
// goes to the card in its place (`useListFocus`).
import { useRef, type RefObject } from 'react';
import { milesBetween } from '../../core/location/position';
import { EmptyState } from '../../ui/EmptyState';
import { useListFocus } from '../../ui/useListFocus';
import { JOB_CARD_HEIGHT_GUESS } from '../../ui/jobs/JobCard';
import { useSteadyCallback } from '../../ui/useSteadyCallback';
import { useWindowedGrid } from '../../ui/useWindowedGrid';
import { BoardRow } from './BoardRow';
import { ScopeButton } from './ScopeButton';
import type { JobBoardState } from './useJobBoard';
import { type JobListItem } from '../../core/api/records/job';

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

const jobKey = (row: JobListItem) => row.id;
const screenHeading = () => document.querySelector<HTMLElement>('main h1');
/** Said when the card holding the focus leaves the board. */
export const leftBoardText = (row: JobListItem) => `${row.tail} is no longer on the board.`;

export function BoardList(props: BoardListProps) {
  const list = useRef<HTMLUListElement>(null);
  const { focused, said } = useListFocus(list, props.listed, {
    keyOf: jobKey,
    heading: screenHeading,
    leftText: leftBoardText,
  });
  return (
    <>
      <BoardListBody {...props} list={list} focused={focused} />
      <p className="visually-hidden" role="status">
        {said}
      </p>
    </>
  );
}

function BoardListBody({
  board,
  rows,
  listed,
  mechanic,
  ...act
}: BoardListProps & { list: RefObject<HTMLUListElement | null>; focused: number | null }) {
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
  return <WindowedBoard listed={listed} {...act} />;
}

type WindowedBoardProps = Omit<
  BoardListProps,
  'board' | 'rows' | 'mechanic' | 'requestedAll' | 'chooseScope'
> & { list: RefObject<HTMLUListElement | null>; focused: number | null };

function WindowedBoard(props: WindowedBoardProps) {
  const { list, focused, listed, fix, now, accepting, accept, gateOpen, onOpen } = props;
  const grid = useWindowedGrid(list, listed.length, JOB_CARD_HEIGHT_GUESS, focused);
  const open = useSteadyCallback(onOpen);
  const take = useSteadyCallback(accept);
  const fromYou = (row: JobListItem) =>
    fix && row.lat != null && row.lng != null
      ? milesBetween(fix, { latitude: row.lat, longitude: row.lng })
      : null;
  return (
    <ul ref={list} className="jobs" style={grid.style}>
      {grid.items.map(({ index, gridRow, measure }) => {
        const row = listed[index]!;
        return (
          <BoardRow
            key={row.id}
            row={row}
            // Only a card under a first call changes with the clock.
            now={row.firstCall ? now : 0}
            accepting={accepting}
            accept={take}
            gateOpen={gateOpen}
            onOpen={open}
            fromYou={fromYou(row)}
            position={index + 1}
            size={listed.length}
            gridRow={gridRow}
            measure={measure}
          />
        );
      })}
    </ul>
  );
}
