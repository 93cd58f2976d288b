import { iaValidityDate } from '../ui/jobs/inspection';

/** The sign-in page's line after the service refused the session (not after a sign-out). */
export const SESSION_ENDED_TEXT = 'Your session ended. Sign in again to carry on.';

export const PASSWORD_HINT = 'At least 12 characters, including a symbol such as ! ? # or -.';

export const CERTIFICATE_NUMBER_HINT =
  "Never shown on your profile or the job board. We check it against the FAA's records; after that only our dispatch team and the owner of an aircraft you work on see it, on that job's summary, as in their logbook.";

export const APPLICATION_RATINGS = ['Airframe', 'Powerplant'] as const;
export const SERVICE_RADIUS_CHOICES = [25, 50, 100, 150, 250, 500] as const;
export const OPERATOR_PASSWORD_MIN = 12;

const US_LONG_DATE_UTC = new Intl.DateTimeFormat('en-US', {
  month: 'long',
  day: 'numeric',
  year: 'numeric',
  timeZone: 'UTC',
});

export function iaValidityHint(now: Date | number = Date.now()): string {
  return `Every IA runs to March 31 of an odd year, so we'll record yours as valid to ${US_LONG_DATE_UTC.format(
    iaValidityDate(now),
  )}.`;
}

/** Whether the ratings text holds a rating, letter case ignored. */
export const hasRating = (ratings: string, name: string): boolean =>
  ratings.toLowerCase().includes(name.toLowerCase());

/** Rebuilds the ratings text in its fixed order with one rating set as asked. */
export function withRating(ratings: string, name: string, checked: boolean): string {
  return APPLICATION_RATINGS.filter((rating) =>
    rating === name ? checked : hasRating(ratings, rating),
  ).join(', ');
}
