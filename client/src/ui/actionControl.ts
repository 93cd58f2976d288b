// The props of a control that runs an action. While an action runs the control is announced busy
// and unavailable but stays in the tab order, so it keeps the focus (a disabled control drops it to
// the page); a press on it meanwhile does nothing, a form's submit included.
import type { MouseEvent } from 'react';

export interface ActionControlProps {
  'aria-disabled'?: true;
  'aria-busy'?: true;
  onClickCapture?: (event: MouseEvent) => void;
}

function ignore(event: MouseEvent): void {
  event.preventDefault();
  event.stopPropagation();
}

/**
 * `busy`: an action runs on the screen, so this control does nothing now; `running`: it is this
 * control's own action.
 */
export function actionControl(busy: boolean, running = false): ActionControlProps {
  if (!busy) return {};
  return { 'aria-disabled': true, ...(running ? { 'aria-busy': true } : {}), onClickCapture: ignore };
}

export interface ReadyControlProps extends ActionControlProps {
  'aria-describedby'?: string;
}

/**
 * A submit button that waits for its form to be complete stays in the tab order, so it is found and
 * tells why it waits: while `missing` says what the form lacks (shown beside it by `MissingNote`
 * under `noteId`), it is announced unavailable, described by that note, and a press does nothing.
 * Once nothing is missing it is an action's control as above. The form's submit handler still
 * checks the form itself (Enter in a field submits it whatever the button says).
 */
export function readyControl(
  missing: string | null,
  noteId: string,
  busy: boolean,
  running = false,
): ReadyControlProps {
  if (missing === null) return actionControl(busy, running);
  return { 'aria-disabled': true, 'aria-describedby': noteId, onClickCapture: ignore };
}
