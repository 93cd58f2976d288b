// How alerts about their jobs reach operators and desk users: explained off a phone, the push
// state and its buttons on one.
import type { ApiClient } from '../../core/api/apiClient';
import type { PushStatus } from '../../core/alerts/types';
import { allowNotificationsText } from '../../core/alerts/texts';
import { currentPlatform, isPhone, notificationSettingsPath } from '../../core/device/platform';
import { PushButtons, pushErrorText } from './pushPart';
import { usePushStatus } from '../../ui/usePushStatus';

export interface AlertsSettingsProps {
  api: ApiClient;
  onOpenJob: (jobId: string) => void;
  /** The user is on the dispatch desk. */
  forDesk: boolean;
}

function desktopText(mac: boolean): string {
  return (
    'This computer shows a notification when a mechanic answers or takes your job, sets off, writes to you, ' +
    `or finishes. Quorvel has to be running: closing the window keeps it going in the ${mac ? 'menu bar' : 'tray'}. ` +
    `If none appear, ${allowNotificationsText(mac ? 'mac' : 'windows')}.`
  );
}

const BROWSER_TEXT =
  "A browser tab can't alert you once it is closed. Install Quorvel on your phone or computer to be told the " +
  'moment a mechanic answers, sets off or finishes.';

function phoneNote(status: PushStatus, forDesk: boolean): string | null {
  switch (status) {
    case 'off':
      return forDesk
        ? "Get a notification about jobs you post, and when the desk needs you: an FAA update that failed, or the desk's test notification."
        : 'Get a notification when a mechanic takes your job, is on the way, writes to you, or finishes.';
    case 'checking':
      return 'Setting up alerts…';
    case 'active':
      return forDesk
        ? 'Alerts on. This phone is told, even when the app is closed.'
        : 'Alerts on. This phone is told about your jobs, even when the app is closed.';
    case 'denied':
      return `Alerts are blocked on this phone. Turn them on in ${notificationSettingsPath()}.`;
    case 'error':
      return pushErrorText('Alerts could not be set up on this phone. Try again, or check your connection.');
    default:
      return null;
  }
}

function PhoneAlerts({ api, onOpenJob, forDesk }: AlertsSettingsProps) {
  const status = usePushStatus();
  return (
    <section className="section" aria-labelledby="alerts-heading">
      <h2 id="alerts-heading">{forDesk ? 'Alerts on this phone' : 'Alerts about your jobs'}</h2>
      <p>{phoneNote(status, forDesk)}</p>
      <PushButtons api={api} status={status} onOpenJob={onOpenJob} turnOnLabel="Turn on alerts" />
    </section>
  );
}

export function AlertsSettings(props: AlertsSettingsProps) {
  if (isPhone()) return <PhoneAlerts {...props} />;
  const platform = currentPlatform();
  if (platform === 'windows' || platform === 'mac') {
    return (
      <section className="section" aria-labelledby="alerts-heading">
        <h2 id="alerts-heading">Alerts on this computer</h2>
        <p>{desktopText(platform === 'mac')}</p>
      </section>
    );
  }
  return (
    <section className="section">
      <p>{BROWSER_TEXT}</p>
    </section>
  );
}
