// Job alert preferences: the hours offered for quiet hours, and what each change sends.
import type { NotifyPrefs, NotifyPrefsChange, QuietHours } from '../../core/api/records/workSettings';

export const HOURS_OF_DAY: readonly number[] = Array.from({ length: 24 }, (_, hour) => hour);

/** The hour as this device writes a time of day, for example 10:00 PM. */
export function hourLabel(hour: number): string {
  return new Date(2000, 0, 1, hour).toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
}

export function deviceZone(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone;
}

/** Quiet hours as first ticked: 22:00 to 06:00 where this device is. */
export const quietHoursOn = (): QuietHours => ({ start: 22, end: 6, timeZone: deviceZone() });

/** A new hour is set in this device's zone. */
export function withHour(quiet: QuietHours, which: 'start' | 'end', hour: number): QuietHours {
  return { ...quiet, [which]: hour, timeZone: deviceZone() };
}

/** The e-mail box keeps the stored quiet hours in their own zone, or this device's when they have none. */
export function withEmail(prefs: NotifyPrefs, notify: boolean): NotifyPrefsChange {
  const quiet = prefs.quietHours;
  return { notify, quietHours: quiet && { ...quiet, timeZone: quiet.timeZone || deviceZone() } };
}

/** The note shown while the stored hours belong to another zone than this device's. */
export function zoneNote(quiet: QuietHours | null): string | null {
  if (!quiet?.timeZone || quiet.timeZone === deviceZone()) return null;
  return `Set in ${quiet.timeZone} time. Change either hour to use this device's zone.`;
}
