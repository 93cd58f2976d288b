// The records of the alert services.

import type { SessionListener } from '../api/apiClient';
import type { DesktopAlertsAnswer } from '../api/records/board';

export type { DesktopAlert, DesktopAlertsAnswer } from '../api/records/board';

export type DesktopAlertStatus = 'browser' | 'unavailable' | 'checking' | 'active' | 'denied' | 'ineligible';

export type PushStatus = 'unsupported' | 'off' | 'checking' | 'active' | 'denied' | 'error';

/** The part of the API client the desktop alerts use. */
export interface DesktopAlertsApi {
  desktopAlerts(since?: string | null): Promise<DesktopAlertsAnswer>;
  listenToSession(listener: SessionListener): () => void;
}
