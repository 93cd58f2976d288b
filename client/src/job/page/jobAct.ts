// The job page's action runner, as its panels receive it, and the hook that keeps it.
import { useCallback, useRef, useState } from 'react';
import { jobErrorText } from './jobText';

/** An action on the job; a text it yields becomes the page's notice. */
export type JobAction = () => Promise<string | null | undefined | void>;

/** Runs one action: busy while it runs, its outcome in the notice, the job reloaded after. */
export type JobAct = (name: string, action: JobAction, offlineText: string) => Promise<void>;

export interface JobActRunner {
  act: JobAct;
  /** The name of the action under way, or null. */
  busy: string | null;
  notice: string | null;
}

/**
 * One action at a time on the job. While one runs, another asked for (a second press before the
 * page has drawn its buttons disabled, or the automatic "on my way") sends nothing, so no act
 * reaches the service twice.
 */
export function useJobActRunner(load: () => Promise<void>): JobActRunner {
  const [notice, setNotice] = useState<string | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const running = useRef(false);

  const act: JobAct = useCallback(
    async (name, action, offlineText) => {
      if (running.current) return;
      running.current = true;
      setBusy(name);
      setNotice(null);
      try {
        const text = await action();
        if (typeof text === 'string' && text !== '') setNotice(text);
      } catch (error) {
        setNotice(jobErrorText(error, offlineText));
      } finally {
        running.current = false;
        setBusy(null);
        void load();
      }
    },
    [load],
  );
  return { act, busy, notice };
}
