// The lines under the board's head about what it shows: offline, not updating, messages waiting
// to send, the age of a saved board, and the last notice (an accept's outcome, dropped messages).
import { useEffect, useRef } from 'react';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { cacheAgeText } from '../../core/stores/cacheAgeText';
import { counted } from '../boardRows';
import type { JobBoardState } from './useJobBoard';

const OFFLINE_BANNER =
  'No connection. The app still works: you are seeing what this device already knows, and anything you write will send when you are back.';

export type BoardStatusLinesProps = Pick<
  JobBoardState,
  'board' | 'online' | 'failedOffline' | 'errorText' | 'pending' | 'notice'
>;

export function BoardStatusLines({
  board,
  online,
  failedOffline,
  errorText,
  pending,
  notice,
}: BoardStatusLinesProps) {
  const age = board?.stale ? cacheAgeText(board.ageMs) : null;
  // An accept takes its button away while it runs (and the row once the job is taken), which
  // leaves the focus nowhere: the outcome's line takes it, so the keyboard goes on from there and
  // a screen reader reads it. Focus the user put elsewhere stays where it is.
  const noticeLine = useRef<HTMLParagraphElement>(null);
  useEffect(() => {
    const lost = document.activeElement === null || document.activeElement === document.body;
    if (notice !== null && lost) noticeLine.current?.focus();
  }, [notice]);
  return (
    <>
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
      <OutcomeLine text={notice} className="notice" ref={noticeLine} />
    </>
  );
}
