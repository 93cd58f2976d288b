// The notes above the map: working away from home (with the way to get jobs there), and the work
// the board is limited to (with the way to see everything, or back). Only the words are a live
// region: a button inside one would be read out with every change.
import type { BoardResult } from '../../core/api/apiClient';
import { workChoicesLine } from '../../ui/jobs/workChoices';
import { ScopeButton } from './ScopeButton';
import type { JobBoardState } from './useJobBoard';

export interface WorkingAwayNoteProps extends Pick<JobBoardState, 'away' | 'hideAway'> {
  onOpenWork: () => void;
}

export function WorkingAwayNote({ away, hideAway, onOpenWork }: WorkingAwayNoteProps) {
  if (!away) return null;
  return (
    <div className="board-map-note">
      <span role="status">{away.line}</span>{' '}
      <button type="button" className="link" onClick={onOpenWork}>
        Get jobs around here
      </button>{' '}
      <button type="button" className="link" onClick={hideAway}>
        Not now
      </button>
    </div>
  );
}

export interface WorkScopeNoteProps extends Pick<JobBoardState, 'requestedAll' | 'chooseScope'> {
  workChoices: BoardResult['workChoices'];
}

export function WorkScopeNote({ workChoices, ...scoping }: WorkScopeNoteProps) {
  const scope = workChoicesLine(workChoices);
  if (!scope) return null;
  return (
    <div className="board-map-note">
      <span role="status">{scope.line}</span>{' '}
      <ScopeButton {...scoping} all={scope.all} label={scope.button} className="link" />
    </div>
  );
}
