// The job page's action runner, as its panels receive it, and the hook that keeps it.
import { useCallback } from 'react';
import { useAction } from '../../ui/useAction';

/** An action on the job; a text it yields becomes the page's notice. */
export type JobAction = () => Promise<string | null | undefined | void>;

/**
 * Runs one action: busy while it runs, its outcome in the notice, the job reloaded after (before
 * the notice when no answer came: the action may have gone through).
 */
export type JobAct = (name: string, action: JobAction, offlineText: string) => Promise<void>;

export interface JobActRunner {
  act: JobAct;
  /** The name of the action under way, or null. */
  busy: string | null;
  notice: string | null;
  /** The id of the line that shows the notice (`OutcomeLine`). */
  outcomeId: string;
}

/**
 * One action at a time on the job. While one runs, another asked for (a second press before the
 * page has drawn its buttons disabled, or the automatic "on my way") sends nothing, so no act
 * reaches the service twice.
 */
export function useJobActRunner(load: () => Promise<void>): JobActRunner {
  const { run, running, error, done, outcomeId } = useAction();
  const act: JobAct = useCallback(
    async (name, action, offlineText) => {
      const outcome = await run(action, {
        name,
        words: { offline: offlineText },
        onSuccess: (text) => text,
        recheck: load,
      });
      if (outcome !== 'refused') void load();
    },
    [run, load],
  );
  return { act, busy: running || null, notice: error ?? done, outcomeId };
}
