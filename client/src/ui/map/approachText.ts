// The words of the approach view: distance, arrival and the age of the last fix.

export const AT_THE_FIELD_MILES = 0.2;
export const LOST_SIGNAL_MINUTES = 5;

/** "Arriving now", "About 12 min away", "About 1 hr away" or "About 1 hr 15 min away". */
export function arrivalText(minutes: number): string {
  if (minutes <= 0) return 'Arriving now';
  if (minutes < 60) return `About ${minutes} min away`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return `About ${hours} hr${rest === 0 ? '' : ` ${rest} min`} away`;
}

/** Whole minutes from the fix's time to now, rounded down and never below 0. */
export function minutesSince(at: string, now: number): number {
  const then = Date.parse(at);
  if (!Number.isFinite(then)) return 0;
  return Math.max(0, Math.floor((now - then) / 60_000));
}

/** Whole minutes from now to the arrival time, rounded and never below 0. */
export function minutesUntil(at: string, now: number): number {
  const then = Date.parse(at);
  if (!Number.isFinite(then)) return 0;
  return Math.max(0, Math.round((then - now) / 60_000));
}

export function milesText(miles: number): string {
  return miles < AT_THE_FIELD_MILES ? 'At the field' : `${miles} mi out`;
}

/** "Dana · updated just now", "Dana · updated 3 min ago" or "… 7 min ago, may have lost signal". */
export function freshnessText(first: string, minutes: number): string {
  const age = minutes < 1 ? 'updated just now' : `updated ${minutes} min ago`;
  return `${first} · ${age}${minutes >= LOST_SIGNAL_MINUTES ? ', may have lost signal' : ''}`;
}

/** The local time of day of the arrival: the hour as a number, minutes with two digits. */
export function arrivalClockText(at: string): string {
  return new Date(at).toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
}
