// The phone's push alerts as a settings page shows them: the state as it changes, and the buttons
// that turn alerts on and off.
import { useState, useSyncExternalStore } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import {
  pushStatus,
  pushStatusMessage,
  subscribePushStatus,
  turnOffPushAlerts,
  turnOnPushAlerts,
} from '../../core/alerts/pushAlerts';
import type { PushStatus } from '../../core/alerts/types';
import { settingsErrorText } from '../../account/settingsTexts';
import { ErrorLine } from '../../ui/ErrorLine';

export function usePushStatus(): PushStatus {
  return useSyncExternalStore(subscribePushStatus, pushStatus, pushStatus);
}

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
  const [failure, setFailure] = useState<string | null>(null);
  async function stop() {
    setFailure(null);
    try {
      await turnOffPushAlerts(api);
    } catch (error) {
      setFailure(settingsErrorText(error));
    }
  }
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
      <ErrorLine text={failure} />
    </>
  );
}
