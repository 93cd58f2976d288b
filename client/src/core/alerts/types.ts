// The records of the alert services.

/** One item of the service's alerts answer. */
export interface DesktopAlert {
  title?: string | null;
  body?: string | null;
  urgency: string;
  airport: string;
  miles?: number | null;
  tail: string;
  aircraft: string;
  /** ISO 8601 time of the alert; the next request asks from here. */
  at: string;
}

/** The answer of GET /me/alerts: the service's time and the new alerts, latest last. */
export interface DesktopAlertsAnswer {
  now: string;
  alerts: DesktopAlert[];
}

export type DesktopAlertStatus = 'browser' | 'unavailable' | 'checking' | 'active' | 'denied' | 'ineligible';

export type PushStatus = 'unsupported' | 'off' | 'checking' | 'active' | 'denied' | 'error';

/** The part of the API client the desktop alerts use. */
export interface DesktopAlertsApi {
  desktopAlerts(since?: string | null): Promise<DesktopAlertsAnswer>;
}
