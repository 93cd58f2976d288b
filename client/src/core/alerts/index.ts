// Alerts outside the screens: desktop notifications inside the shell, phone push, live activity.
export { startDesktopAlerts, type StopDesktopAlerts } from './desktopAlerts';
export { desktopAlertStatus, setDesktopAlertStatus } from './status';
export { readAlertCursor, writeAlertCursor, ALERT_CURSOR_KEY, TRAY_EXPLAINED_KEY } from './storage';
export { alertNotificationText, stillRunningText } from './texts';
export { loadNotificationPlugin } from '../shell/loaders';
export {
  PUSH_ANSWER_TIMEOUT_MS,
  loadPushPlugin,
  pushStatus,
  pushStatusMessage,
  resumePushAlerts,
  subscribePushStatus,
  turnOffPushAlerts,
  turnOnPushAlerts,
  type OpenJob,
  type PushPlugin,
} from './pushAlerts';
export {
  attachLiveActivityListeners,
  endAllLiveActivities,
  isFinishedStatus,
  liveActivityState,
  liveActivityStateOf,
  liveActivityViewer,
  updateLiveActivity,
  type LiveActivityState,
} from './liveActivity';
export type { DesktopAlert, DesktopAlertStatus, DesktopAlertsAnswer, PushStatus } from './types';
