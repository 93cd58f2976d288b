// The button that switches the board between the work the mechanic chose and every open job; it
// reads "Loading…" and waits while the scope it names is the one asked for.
import { actionControl } from '../../ui/actionControl';
import type { JobBoardState } from './useJobBoard';

export interface ScopeButtonProps extends Pick<JobBoardState, 'requestedAll' | 'chooseScope'> {
  all: boolean;
  label: string;
  className?: string;
}

export function ScopeButton({ all, label, className, requestedAll, chooseScope }: ScopeButtonProps) {
  const loading = requestedAll === all;
  return (
    <button
      type="button"
      className={className}
      {...actionControl(loading, loading)}
      onClick={() => chooseScope(all)}
    >
      {loading ? 'Loading…' : label}
    </button>
  );
}
