// A screen's actions on the service: one at a time, which one is running, and the line and field
// messages of the last one that failed.
import { useCallback, useEffect, useId, useRef, useState } from 'react';
import { ApiError, errorText, fieldErrors, type ErrorWords } from '../core/api/apiError';
import { actionControl, type ActionControlProps } from './actionControl';
import { watchActionFocus } from './actionFocus';
import { useMounted } from './useMounted';

/** How a run ended: done, failed (its error shown), or refused because another was running. */
export type ActionOutcome = 'done' | 'failed' | 'refused';

export interface RunOptions<N extends string, T, D = string> {
  /** Which action this is, for a screen with several buttons (`running` names it). */
  name?: N;
  /** The screen's own words for the failure line (see `errorText`). */
  words?: ErrorWords;
  /** The failure line worked out by the screen itself, instead of `errorText`. */
  text?: (error: unknown) => string;
  /**
   * Called with the answer once the action has gone through; what it gives (a text, or a notice of
   * the screen's own kind) becomes `done`.
   */
  onSuccess?: (answer: T) => D | null | undefined | void;
  /** The fields the form shows: a refusal's messages for other fields are not kept. */
  fields?: readonly string[];
  /** Called with the failure after its line is set (e.g. to focus the first field in error). */
  onFailure?: (error: unknown) => void;
  /**
   * Loads the record the action changes again. When the service did not answer in time the action
   * may have gone through: the record is loaded before the failure shows and the control is free
   * again, so the user sees what is true before trying again.
   */
  recheck?: () => Promise<unknown>;
}

export interface Action<N extends string = string, D = string> {
  /** Whether an action is running. */
  busy: boolean;
  /** The name of the action running, or null (an action run without a name is named ''). */
  running: N | '' | null;
  /** The line of the last failure, or null. */
  error: string | null;
  /** What the last run that went through gave from its `onSuccess`, if anything. */
  done: D | null;
  /**
   * The id of the line showing the outcome (`OutcomeLine`'s `id`): when the control that ran the
   * action goes, the focus moves to that line.
   */
  outcomeId: string;
  /** The field messages of the last failure (a refused form's details). */
  fieldErrors: Readonly<Record<string, string>>;
  /**
   * Runs `work` unless another action is running (a second press before the button has been
   * drawn disabled sends nothing). The last failure is cleared as it starts.
   */
  run: <T>(work: () => Promise<T>, options?: RunOptions<N, T, D>) => Promise<ActionOutcome>;
  /** Shows a line (and field messages) of the screen's own, e.g. a check made before sending. */
  fail: (line: string | null, fields?: Readonly<Record<string, string>>) => void;
  /** Clears the failure line, the field messages and what the last run gave. */
  clear: () => void;
  /**
   * The props of the control that runs the action named `name` (`actionControl`): while any
   * action runs it keeps the focus, announced busy when it is its own, and ignores presses.
   */
  control: (name?: N | '') => ActionControlProps;
}

/** Whether a run's outcome shows a line: a done text, or a notice of the screen's own with a text. */
function showsLine(given: unknown): boolean {
  if (typeof given === 'string') return given.trim() !== '';
  return typeof given === 'object' && given !== null && 'text' in given && typeof given.text === 'string';
}

/**
 * One action at a time on a screen. `words` are the screen's defaults for its failure lines; a run
 * may give its own. Nothing is set on the screen once it has gone, and a run's `onSuccess` is not
 * called then either. Each run keeps the user's place (`watchActionFocus`): when the control that
 * started it goes, the focus moves to its outcome line or to what replaced the control.
 */
export function useAction<N extends string = string, D = string>(words: ErrorWords = {}): Action<N, D> {
  const [running, setRunning] = useState<N | '' | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [done, setDone] = useState<D | null>(null);
  const [fields, setFields] = useState<Readonly<Record<string, string>>>({});
  const under = useRef(false);
  const mounted = useMounted();
  const outcomeId = useId();
  const defaults = useRef(words);
  useEffect(() => {
    defaults.current = words;
  });

  const fail = useCallback((line: string | null, found: Readonly<Record<string, string>> = {}) => {
    setError(line);
    setFields(found);
  }, []);
  const clear = useCallback(() => {
    fail(null);
    setDone(null);
  }, [fail]);

  const run = useCallback(
    async <T>(work: () => Promise<T>, options: RunOptions<N, T, D> = {}): Promise<ActionOutcome> => {
      if (under.current) return 'refused';
      under.current = true;
      const focus = watchActionFocus(outcomeId);
      setRunning(options.name ?? '');
      fail(null);
      setDone(null);
      let answer: T;
      try {
        answer = await work();
      } catch (failure) {
        if (options.recheck && failure instanceof ApiError && failure.code === 'timeout') {
          await options.recheck().catch(() => undefined);
        }
        under.current = false;
        if (!mounted.current) {
          focus.settle(false);
          return 'failed';
        }
        setRunning(null);
        const words = { ...defaults.current, ...options.words };
        const line = options.text ? options.text(failure) : errorText(failure, words);
        fail(line, fieldErrors(failure, options.fields) as Record<string, string>);
        focus.settle(line.trim() !== '');
        options.onFailure?.(failure);
        return 'failed';
      }
      under.current = false;
      if (!mounted.current) {
        focus.settle(false);
        return 'done';
      }
      setRunning(null);
      const given = options.onSuccess?.(answer);
      // An empty text is no line.
      if (given !== undefined && given !== null && given !== '') setDone(given);
      focus.settle(showsLine(given));
      return 'done';
    },
    [fail, mounted, outcomeId],
  );

  const busy = running !== null;
  const control = useCallback((name: N | '' = '') => actionControl(busy, running === name), [busy, running]);
  return { busy, running, error, done, outcomeId, fieldErrors: fields, run, fail, clear, control };
}
