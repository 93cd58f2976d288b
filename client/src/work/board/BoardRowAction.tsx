// The button on a board card: answer a job the operator chooses from (or see that you did), or
// accept one open to the first to take it, which waits while another mechanic has first call.
import { formatMoney } from '../../ui/format/money';
import { rowActionName } from '../../ui/format/text';
import { CountdownButton } from '../../ui/jobs/CountdownButton';
import { acceptLabel, othersFirstCallSeconds } from '../boardRows';
import type { JobBoardState } from './useJobBoard';
import { type JobListItem } from '../../core/api/records/job';

export interface BoardRowActionProps extends Pick<
  JobBoardState,
  'now' | 'accepting' | 'accept' | 'gateOpen'
> {
  row: JobListItem;
  onOpen: (id: string) => void;
}

export function BoardRowAction({ row, now, accepting, accept, gateOpen, onOpen }: BoardRowActionProps) {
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
  return (
    <CountdownButton
      seconds={accepting === row.id ? 0 : held}
      row={row.tail}
      disabled={accepting !== null || !gateOpen || held > 0}
      onClick={() => void accept(row)}
    >
      {accepting === row.id ? 'Accepting…' : acceptLabel(row.budgetCents)}
    </CountdownButton>
  );
}
