// The button on a board card: answer a job the operator chooses from (or see that you did), or
// accept one open to the first to take it, which waits while another mechanic has first call.
import { formatMoney } from '../../ui/format/money';
import { rowActionName } from '../../ui/format/text';
import { CountdownButton } from '../../ui/jobs/CountdownButton';
import { formatMinSec } from '../../ui/jobs/firstCall';
import type { JobListItem } from '../../ui/jobs/types';
import { acceptLabel, othersFirstCallSeconds } from '../boardRows';
import type { JobBoardState } from './useJobBoard';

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
  const label =
    accepting === row.id
      ? 'Accepting…'
      : held > 0
        ? `Opens in ${formatMinSec(held)}`
        : acceptLabel(row.budgetCents);
  return (
    <CountdownButton
      seconds={accepting === row.id ? 0 : held}
      nameOf={(shown) => rowActionName(shown, row.tail)}
      disabled={accepting !== null || !gateOpen || held > 0}
      onClick={() => void accept(row)}
    >
      {label}
    </CountdownButton>
  );
}
