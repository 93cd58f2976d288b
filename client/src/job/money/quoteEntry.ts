// What the job page's money forms share: the chips of minutes, local date-and-time values, and
// the quote worked out from the typed fields.
import { dollarsToCents, hoursToTenths, optionalDollarsToCents } from '../../ui/jobs/entry';
import { quoteTotalCents } from '../../ui/jobs/quote';
import type { QuoteBreakdown } from '../../core/api/records/job';

/** "15 min" below an hour, else hours: "1 hr", "1.5 hr", "2 hr". */
export function minutesChipLabel(minutes: number): string {
  return minutes < 60 ? `${minutes} min` : `${minutes / 60} hr`;
}

const pad = (n: number) => String(n).padStart(2, '0');

/** The date as the value of a local date-and-time field: YYYY-MM-DDTHH:MM in the device's time. */
export function localDateTimeValue(date: Date): string {
  return (
    `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}` +
    `T${pad(date.getHours())}:${pad(date.getMinutes())}`
  );
}

/** Whole minutes from now to the date, rounded to the nearest. */
export function minutesFromNow(date: Date, now: number = Date.now()): number {
  return Math.round((date.getTime() - now) / 60_000);
}

/** Dollars as a field shows them: cents / 100 as plain number text; 0 or none leaves it empty. */
export function dollarsField(cents: number | null | undefined): string {
  return cents ? String(cents / 100) : '';
}

export interface TypedQuote {
  rate: string;
  hours: string;
  callOut: string;
  parts: string;
}

/** The quote of the typed fields, or null while any of them is not a valid amount. */
export function typedQuote(typed: TypedQuote): QuoteBreakdown | null {
  const hourlyRateCents = dollarsToCents(typed.rate);
  const hoursTenths = hoursToTenths(typed.hours);
  const callOutCents = optionalDollarsToCents(typed.callOut);
  const partsCents = optionalDollarsToCents(typed.parts);
  if (hourlyRateCents === null || hoursTenths === null || callOutCents === null || partsCents === null) {
    return null;
  }
  return { hourlyRateCents, hoursTenths, callOutCents, partsCents };
}

export const typedQuoteTotal = (typed: TypedQuote): number | null => {
  const quote = typedQuote(typed);
  return quote ? quoteTotalCents(quote) : null;
};

/**
 * The non-returnable part of the parts money to send: what its field holds, 0 when that is not a
 * valid amount, and 0 while the field is hidden because there is no parts money, so that an
 * amount the user can no longer see never goes out.
 */
export function nonReturnableToSend(partsCents: number | null, typed: string): number {
  if (partsCents === null || partsCents <= 0) return 0;
  return optionalDollarsToCents(typed) ?? 0;
}
