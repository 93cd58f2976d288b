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
