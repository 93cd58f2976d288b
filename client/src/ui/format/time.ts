// Date and time texts. `formatDate` reads the calendar date in UTC; every other text follows the
// device's locale and time zone.

const MINUTE_MS = 60_000;

/** Formats a readable time; an unreadable one is shown as given rather than as "Invalid Date". */
function formatTime(iso: string, options: Intl.DateTimeFormatOptions): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toLocaleString(undefined, options);
}

/** Numeric day, short month and year of the time's UTC date, whatever the device's zone. */
export function formatDate(iso: string): string {
  return formatTime(iso, { day: 'numeric', month: 'short', year: 'numeric', timeZone: 'UTC' });
}

/**
 * A calendar day (YYYY-MM-DD) as weekday, month and day ("Fri, Dec 18"), read at noon UTC so that no
 * zone moves it to the day before or after; an unreadable day is shown as given.
 */
export function dayLabel(day: string): string {
  const noon = new Date(`${day}T12:00:00Z`);
  if (Number.isNaN(noon.getTime())) return day;
  return noon.toLocaleDateString(undefined, {
    weekday: 'short',
    month: 'short',
    day: 'numeric',
    timeZone: 'UTC',
  });
}

/** Local day, short month and year. */
export function formatLocalDate(iso: string): string {
  return formatTime(iso, { day: 'numeric', month: 'short', year: 'numeric' });
}

/** Local day, short month, and the hour and minute with two digits each. */
export function formatDateTime(iso: string): string {
  return formatTime(iso, { day: 'numeric', month: 'short', hour: '2-digit', minute: '2-digit' });
}

/** "just now", "N min ago", "N h ago" or "N d ago", each count rounded to the nearest whole. */
export function timeAgo(iso: string, now: number = Date.now()): string {
  const minutes = Math.max(0, Math.round((now - Date.parse(iso)) / MINUTE_MS));
  if (!(minutes >= 1)) return 'just now';
  if (minutes < 60) return `${minutes} min ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours} h ago`;
  return `${Math.round(hours / 24)} d ago`;
}

/** "now", "in N min", "in H h" (plus " M min"), "in 1 day" or "in N days". */
export function inTimeText(iso: string, now: Date = new Date()): string {
  const minutes = Math.round((Date.parse(iso) - now.getTime()) / MINUTE_MS);
  if (!(minutes > 0)) return 'now';
  if (minutes < 60) return `in ${minutes} min`;
  if (minutes < 1440) {
    const hours = Math.floor(minutes / 60);
    const rest = minutes % 60;
    return rest === 0 ? `in ${hours} h` : `in ${hours} h ${rest} min`;
  }
  const days = Math.round(minutes / 1440);
  return days === 1 ? 'in 1 day' : `in ${days} days`;
}

export function timeUntil(iso: string, now: number = Date.now()): string {
  return inTimeText(iso, new Date(now));
}

function sameLocalDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/** The local time of day, led by the local date when the time falls on another day than now. */
export function timeOfDayText(iso: string, now: Date = new Date()): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso;
  const time = date.toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
  if (sameLocalDay(date, now)) return time;
  const day = date.toLocaleDateString(undefined, {
    weekday: 'short',
    month: 'short',
    day: 'numeric',
    year: date.getFullYear() === now.getFullYear() ? undefined : 'numeric',
  });
  return `${day}, ${time}`;
}

/** `timeOfDayText` against the clock. */
export function clockText(iso: string): string {
  return timeOfDayText(iso, new Date());
}
