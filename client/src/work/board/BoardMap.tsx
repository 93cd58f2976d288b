// The open jobs as pins on a map of airports, with the note under it that says what the list
// below shows: every job, or only the airport a pin chose.
import { JobsMap } from '../../ui/map/JobsMap';
import { counted } from '../boardRows';
import type { JobBoardState } from './useJobBoard';

export type BoardMapProps = Pick<
  JobBoardState,
  'pins' | 'rows' | 'listed' | 'selection' | 'setSelected' | 'mechanic' | 'board'
>;

function mapNote({ pins, rows, listed, selection, board }: BoardMapProps): string {
  if (pins.length === 0) {
    return rows.length === 0 && board?.workChoices?.applied === true
      ? "No open jobs in the work you chose right now. A new one appears here as a pin, and you're alerted."
      : "No open jobs on the map right now. A new one appears here as a pin, and you're alerted.";
  }
  if (selection !== null) return `${counted(listed.length, 'job')} at ${selection}. `;
  return 'Tap an airport to see only its jobs. ';
}

export function BoardMap(props: BoardMapProps) {
  const { pins, rows, selection, setSelected, mechanic } = props;
  return (
    <>
      <JobsMap
        pins={pins}
        selected={selection}
        onSelect={setSelected}
        home={mechanic?.homeBasePoint ?? null}
      />
      {/* The region stays while its words change, so that the filter a pin sets is announced. */}
      <div className="board-map-note">
        <span role="status">{mapNote(props)}</span>
        {pins.length > 0 && selection !== null && (
          <button type="button" className="link" onClick={() => setSelected(null)}>
            {`Show all ${rows.length}`}
          </button>
        )}
      </div>
    </>
  );
}
