// A page's result line: a status line when the action went through, an error when it did not. The
// status line's region is on the page before it speaks; either line carries the action's outcome id.
import { OutcomeLine } from '../../ui/OutcomeLine';
import type { Action } from '../../ui/useAction';
import { ErrorLine } from '../../ui/ErrorLine';

export interface Result {
  ok: boolean;
  text: string;
  /** The action's outcome id (`useAction`), where its focus watch finds the line. */
  id?: string;
}

/** The result of an action's last run: its failure line, else the line it went through with. */
export function resultOf(action: Pick<Action, 'error' | 'done' | 'outcomeId'>): Result | null {
  if (action.error) return { ok: false, text: action.error, id: action.outcomeId };
  return action.done ? { ok: true, text: action.done, id: action.outcomeId } : null;
}

export function ResultLine({ result }: { result: Result | null }) {
  return result && !result.ok ? (
    <ErrorLine id={result.id} className="settings-result" text={result.text} />
  ) : (
    <OutcomeLine text={result?.text ?? null} id={result?.id} className="field-label settings-result" />
  );
}
