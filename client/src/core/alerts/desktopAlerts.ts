// Desktop alerts inside the shell: the client asks the service for new alerts once at start and
// whenever the shell pokes `__quorvelDesktopPoll`, and shows each alert as a desktop notification.
// It also answers the shell's `__quorvelClosedToTray` with a one-time notice.
import { ApiError } from '../api/apiError';
import { loadNotificationPlugin } from '../shell/loaders';
import type { NotificationModule } from '../shell/notification';
import { installPageHooks } from '../device/pageHooks';
import { currentPlatform, inDesktopShell, notificationsNeedNoConsent } from '../device/platform';
import { desktopAlertStatus, setDesktopAlertStatus } from './status';
import { claimTrayExplanation, readAlertCursor, writeAlertCursor } from './storage';
import { alertNotificationText, STILL_RUNNING_TITLE, stillRunningText } from './texts';
import type { DesktopAlertsApi } from './types';

export type StopDesktopAlerts = () => void;

export async function startDesktopAlerts(
  api: DesktopAlertsApi,
  loadPlugin: () => Promise<NotificationModule | null> = loadNotificationPlugin,
): Promise<StopDesktopAlerts> {
  const inShell = inDesktopShell();
  const notifications = await loadPlugin();
  if (!notifications) {
    setDesktopAlertStatus(inShell ? 'unavailable' : 'browser');
    return () => {};
  }

  setDesktopAlertStatus('checking');
  let permissionAsked = false;
  // Where notifications need nobody's consent (a Linux desktop: they show when it runs a
  // notification service), whether they can show is asked at start, which asks no one; the first
  // answer of the service waits for it. So the state reads the same on every start of the same
  // desktop, instead of "on" until an alert happens to need the permission and "blocked" after.
  let refusedByDesktop: Promise<boolean> = notificationsNeedNoConsent()
    ? notifications.isPermissionGranted().then(
        (granted) => !granted,
        () => false,
      )
    : Promise.resolve(false);
  let polling = false;
  // The cursor belongs to the account: an answer asked for under a session that has ended since is
  // dropped, and another account's sign-in forgets the cursor (a sign-out wipes it with the rest).
  let session = 0;
  const stopListening = api.listenToSession({
    beforeSessionEnds: async () => {
      session += 1;
    },
    accountChanged: () => {
      session += 1;
      writeAlertCursor(null);
    },
  });

  function granted(): void {
    refusedByDesktop = Promise.resolve(false);
    setDesktopAlertStatus('active');
  }

  async function permitted(module: NotificationModule): Promise<boolean> {
    if (await module.isPermissionGranted()) {
      granted();
      return true;
    }
    if (!permissionAsked) {
      permissionAsked = true;
      if ((await module.requestPermission()) === 'granted') {
        granted();
        return true;
      }
    }
    setDesktopAlertStatus('denied');
    return false;
  }

  async function pollOnce(module: NotificationModule): Promise<void> {
    const asked = session;
    const answer = await api.desktopAlerts(readAlertCursor());
    const refused = await refusedByDesktop;
    if (asked !== session) return;
    if (desktopAlertStatus() !== 'denied') setDesktopAlertStatus(refused ? 'denied' : 'active');
    writeAlertCursor(answer.now);
    if (answer.alerts.length === 0) return;
    // Alerts that arrive while permission is refused are dropped: the cursor already stands at `now`.
    if (!(await permitted(module))) return;
    for (const alert of answer.alerts) {
      if (asked !== session) return;
      await module.sendNotification(alertNotificationText(alert));
    }
    if (asked === session) writeAlertCursor(answer.alerts[answer.alerts.length - 1].at);
  }

  function poll(module: NotificationModule): void {
    if (polling) return;
    polling = true;
    pollOnce(module)
      .catch((error: unknown) => {
        if (error instanceof ApiError && error.code === 'forbidden') setDesktopAlertStatus('ineligible');
      })
      .finally(() => {
        polling = false;
      });
  }

  function closedToTray(module: NotificationModule): void {
    if (!claimTrayExplanation()) return;
    module
      .sendNotification({ title: STILL_RUNNING_TITLE, body: stillRunningText(currentPlatform()) })
      .catch(() => {});
  }

  const removeHooks = installPageHooks({
    poll: () => poll(notifications),
    closedToTray: () => closedToTray(notifications),
  });
  poll(notifications);
  return () => {
    removeHooks();
    stopListening();
  };
}
