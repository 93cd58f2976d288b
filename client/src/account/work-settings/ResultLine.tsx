// A page's result line: a status line when the action went through, an error when it did not.
import type { Action } from '../../ui/useAction';

export interface Result {
  ok: boolean;
  text: string;
}

/** The result of an action's last run: its failure line, else the line it went through with. */
export function resultOf(action: Pick<Action, 'error' | 'done'>): Result | null {
  if (action.error) return { ok: false, text: action.error };
  return action.done ? { ok: true, text: action.done } : null;
}

export function ResultLine({ result }: { result: Result | null }) {
  if (!result) return null;
  return result.ok ? (
    <p className="field-label settings-result" role="status">
      {result.text}
    </p>
  ) : (
    <p className="error settings-result" role="alert">
      {result.text}
    </p>
  );
}
