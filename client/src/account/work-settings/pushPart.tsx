// The phone's push alerts as a settings page shows them: the state as it changes, and the buttons
// that turn alerts on and off.
import type { ApiClient } from '../../core/api/apiClient';
import { pushStatusMessage, turnOffPushAlerts, turnOnPushAlerts } from '../../core/alerts/pushAlerts';
import type { PushStatus } from '../../core/alerts/types';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { ErrorLine } from '../../ui/ErrorLine';

/** The push state's own message when it has one, else the page's fallback. */
export const pushErrorText = (fallback: string): string => pushStatusMessage() ?? fallback;

export interface PushButtonsProps {
  api: ApiClient;
  status: PushStatus;
  onOpenJob: (jobId: string) => void;
  turnOnLabel: string;
}

/** "Turn on" while off or failed, "Stop alerts on this phone" while on. */
export function PushButtons({ api, status, onOpenJob, turnOnLabel }: PushButtonsProps) {
  const stopping = useAction(SETTINGS_WORDS);
  const stop = () => stopping.run(() => turnOffPushAlerts(api));
  return (
    <>
      {(status === 'off' || status === 'error') && (
        <div className="actions">
          <button type="button" onClick={() => void turnOnPushAlerts(api, onOpenJob)}>
            {turnOnLabel}
          </button>
        </div>
      )}
      {status === 'active' && (
        <div className="actions">
          <button type="button" className="secondary" onClick={() => void stop()}>
            Stop alerts on this phone
          </button>
        </div>
      )}
      <ErrorLine text={stopping.error} />
    </>
  );
}
