// The settings menu's "Get set up" row: how far the user has come, until every counted step is
// done; it opens the checklist. It waits for the card look-up, so that it never flashes by.
import '../help.css';
import { progressPercent, setupProgress } from './setupSteps';
import { useSetupSteps, type SetupHookProps } from './useSetupSteps';

export interface SetupRowProps extends Omit<SetupHookProps, 'onOpenPage'> {
  onOpen: () => void;
}

export function SetupRow({ onOpen, ...hook }: SetupRowProps) {
  const { steps, ready, settled } = useSetupSteps({ ...hook, onOpenPage: onOpen });
  // Until the cards have answered, a user who is all set would see the row flash by.
  if (!ready || !settled) return null;
  const progress = setupProgress(steps);
  if (progress.complete) return null;
  const what = hook.me?.mechanic ? 'take jobs and be paid' : 'post and pay';
  return (
    <button type="button" className="setup-row" onClick={onOpen}>
      <span className="setup-row-text">
        <strong>Get set up</strong>
        <span>{`${progress.done} of ${progress.total} done: what you need to ${what}`}</span>
      </span>
      <span className="setup-row-bar" aria-hidden="true">
        <span className="setup-fill" style={{ width: `${progressPercent(progress)}%` }} />
      </span>
    </button>
  );
}

export default SetupRow;
