// The texts of the business figures: durations, percentages, dates and plurals.

/** Hours below 48 as "Nh", else whole days. */
export function hoursOrDaysText(hours: number): string {
  return hours < 48 ? `${hours}h` : `${Math.round(hours / 24)} days`;
}

/** "45 min", "2h 5m", "1h", or from a day on whole days: "2d". */
export function minutesText(minutes: number): string {
  if (minutes < 60) return `${minutes} min`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  if (hours < 24) return rest === 0 ? `${hours}h` : `${hours}h ${rest}m`;
  return `${Math.round(hours / 24)}d`;
}

export const percentOrDash = (value: number | null): string => (value === null ? '-' : `${value}%`);

/** The time's date in the device's zone and locale. */
export const localDate = (iso: string): string => new Date(iso).toLocaleDateString();

/** "1 job", "2 jobs". */
export const counted = (count: number, word: string): string => `${count} ${word}${count === 1 ? '' : 's'}`;
