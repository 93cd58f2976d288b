// The texts of desktop notifications.
import type { DesktopAlert } from './types';

export const STILL_RUNNING_TITLE = 'Quorvel is still running';

function present(text: string | null | undefined): text is string {
  return typeof text === 'string' && text.length > 0;
}

function distancePart(miles: number | null | undefined): string {
  if (miles === null || miles === undefined || !Number.isFinite(miles)) return '';
  return ` · ${Math.floor(miles + 0.5)} mi`;
}

export function alertNotificationText(alert: DesktopAlert): { title: string; body: string } {
  if (present(alert.title) && present(alert.body)) return { title: alert.title, body: alert.body };
  const place = alert.urgency === 'GROUNDED_NOW' ? 'Aircraft grounded at ' : 'Work at ';
  return {
    title: `${place}${alert.airport}${distancePart(alert.miles)}`,
    body: `${alert.tail} · ${alert.aircraft}`,
  };
}

/** What lets this computer show Quorvel's notifications, for a sentence to end with. */
export function allowNotificationsText(platform: string): string {
  return `allow notifications for Quorvel in your ${platform === 'mac' ? "Mac's" : "computer's"} settings`;
}

export function stillRunningText(platform: string): string {
  return platform === 'mac'
    ? 'It keeps running so it can tell you about nearby work. Click its icon in the Dock to open it again, or quit it from the menu bar icon.'
    : 'It stays in the tray so it can tell you about nearby work. Quit it from the tray icon.';
}
