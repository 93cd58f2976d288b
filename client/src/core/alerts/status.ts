// The desktop alert state, kept on the window for the board's status line.
import type { DesktopAlertStatus } from './types';

declare global {
  interface Window {
    __quorvelAlertStatus?: DesktopAlertStatus;
  }
}

export function desktopAlertStatus(): DesktopAlertStatus {
  return window.__quorvelAlertStatus ?? 'browser';
}

export function setDesktopAlertStatus(status: DesktopAlertStatus): void {
  window.__quorvelAlertStatus = status;
}
