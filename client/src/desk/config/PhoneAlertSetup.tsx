// The configuration page's phone notifications panel: this phone's alert state (phones only), the
// button that sets alerts up on it, and the two test sends.
import type { ReactNode } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { pushStatusMessage, turnOnPushAlerts } from '../../core/alerts/pushAlerts';
import type { PushStatus } from '../../core/alerts/types';
import { usePushStatus } from '../../ui/usePushStatus';
import { isPhone, notificationSettingsPath } from '../../core/device/platform';

function PhoneState({ status }: { status: PushStatus }) {
  switch (status) {
    case 'denied':
      return (
        <p className="notice bad">
          {`Notifications are off for this app. Turn them on in ${notificationSettingsPath()} → Notifications, then come back.`}
        </p>
      );
    case 'checking':
      return <p className="notice">Setting up alerts on this phone…</p>;
    case 'active':
      return <p className="notice">Alerts are on for this phone.</p>;
    case 'error':
      return (
        <p className="notice bad">
          {`${pushStatusMessage() ?? 'Alerts could not be set up on this phone.'} Press the button to try again.`}
        </p>
      );
    default:
      return null;
  }
}

export interface PhoneAlertSetupProps {
  api: ApiClient;
  onOpenJob: (id: string) => void;
  /** The page's two test sends, with their notices under them. */
  testButtons: (pushChecking: boolean) => ReactNode;
}

export function PhoneAlertSetup({ api, onOpenJob, testButtons }: PhoneAlertSetupProps) {
  const status = usePushStatus();
  const phone = isPhone();
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Phone notifications</h2>
      <p className="meta">
        Sends a test notification to every phone you are signed in on with alerts turned on. If it does not
        arrive, the answer below says which link is missing.
      </p>
      {phone && <PhoneState status={status} />}
      {phone && (status === 'off' || status === 'error') && (
        <div className="actions">
          <button type="button" onClick={() => void turnOnPushAlerts(api, onOpenJob)}>
            Turn on alerts on this phone
          </button>
        </div>
      )}
      {testButtons(status === 'checking')}
    </section>
  );
}
