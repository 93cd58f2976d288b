// The board's small lines about alerts: whether they reach this device, and the in-app snooze.
import { useEffect, useState } from 'react';
import { pushStatus, subscribePushStatus } from '../core/alerts/pushAlerts';
import { desktopAlertStatus } from '../core/alerts/status';
import type { DesktopAlertStatus, PushStatus } from '../core/alerts/types';
import { currentPlatform, isPhone, platformName, type Platform } from '../core/device/platform';
import { allowNotificationsText } from '../core/alerts/texts';
import { Icon } from '../ui/Icon';
import { onSnoozeChange, snoozedUntil, unsnoozeAlerts } from './alertStores';
import { useInterval } from '../core/api/polling';

export const DESKTOP_STATUS_READ_MS = 2_000;
export const SNOOZE_READ_MS = 30_000;

const PHONE_TEXTS: Record<PushStatus, string | null> = {
  unsupported: null,
  off: 'Alerts off: turn on under Account',
  checking: 'Checking alerts…',
  active: 'Alerts on',
  denied: 'Alerts blocked in phone settings',
  error: 'Alerts unavailable',
};

export function desktopAlertText(status: DesktopAlertStatus, platformName: string): string | null {
  switch (status) {
    case 'browser':
      return null;
    case 'active':
      return 'Alerts on';
    case 'checking':
      return 'Checking alerts…';
    case 'denied':
      return `Alerts blocked by ${platformName}`;
    case 'ineligible':
      return 'This account does not get job alerts';
    default:
      return 'Alerts unavailable';
  }
}

/** What to do about the desktop's state, said after it; null when there is nothing to do. */
export function desktopAlertHint(status: DesktopAlertStatus, platform: Platform): string | null {
  return status === 'denied' ? `To be alerted, ${allowNotificationsText(platform)}.` : null;
}

function StatusText({ text }: { text: string | null }) {
  if (text === null) return null;
  return (
    <span className="who with-icon" role="status">
      <Icon name="bell" size={14} />
      {text}
    </span>
  );
}

export function PhoneAlertLine() {
  const [status, setStatus] = useState<PushStatus>(pushStatus);
  useEffect(() => subscribePushStatus(setStatus), []);
  return <StatusText text={PHONE_TEXTS[status] ?? null} />;
}

export function DesktopAlertLine() {
  const [status, setStatus] = useState<DesktopAlertStatus>(desktopAlertStatus);
  useInterval(() => setStatus(desktopAlertStatus()), true, DESKTOP_STATUS_READ_MS);
  const hint = desktopAlertHint(status, currentPlatform());
  return (
    <>
      <StatusText text={desktopAlertText(status, platformName())} />
      {hint && (
        <>
          {' '}
          <span className="who">{hint}</span>
        </>
      )}
    </>
  );
}

export function AlertStatusLine() {
  return isPhone() ? <PhoneAlertLine /> : <DesktopAlertLine />;
}

const clockFormat: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit' };

export function SnoozedLine() {
  const [until, setUntil] = useState<number | null>(() => snoozedUntil());
  useEffect(() => onSnoozeChange(setUntil), []);
  const snoozed = until !== null;
  useInterval(() => setUntil(snoozedUntil()), snoozed, SNOOZE_READ_MS);
  if (until === null) return null;
  return (
    // The line is the status; the button beside it is no part of what is read out.
    <p className="home-sub">
      <span role="status">{`In-app alerts snoozed until ${new Date(until).toLocaleTimeString(undefined, clockFormat)}.`}</span>{' '}
      <button type="button" className="link" onClick={unsnoozeAlerts}>
        Turn back on
      </button>
    </p>
  );
}
