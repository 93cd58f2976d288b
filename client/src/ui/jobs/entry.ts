// Readers of money and hours as users type them. They never throw and never guess: text that is
// not one plain number is refused with a reason the form shows under its field, so "1h30", "-2",
// "2-3" or "12 to 15" never turn into an amount nobody typed.

/** What a field's text reads as: the number, or why it cannot be taken. */
export type Entry = { value: number; error?: undefined } | { value?: undefined; error: string };

export const NOT_AN_AMOUNT_TEXT = 'Enter an amount in dollars, such as 125 or 1,250.50.';
export const NEGATIVE_AMOUNT_TEXT = 'An amount cannot be below zero.';
export const ZERO_AMOUNT_TEXT = 'Enter an amount above zero.';
export const NOT_HOURS_TEXT = 'Enter hours as one number, such as 1.5 for an hour and a half.';
export const NEGATIVE_HOURS_TEXT = 'Hours cannot be below zero.';
export const TOO_FEW_HOURS_TEXT = 'Enter at least 0.1 hours.';

// A dollar sign may lead; commas only group thousands; at most one decimal point.
const AMOUNT = /^\$?\s*(\d{1,3}(?:,\d{3})+|\d*)(\.\d*)?$/;
// A decimal point or comma, and an optional unit word after the number ("1.5 h", "2 hours").
const HOURS = /^(\d*)([.,]\d*)?\s*(?:h|hr|hrs|hours?)?$/i;

const negative = (text: string) => /^-\s*\$?\s*[\d.]/.test(text);

/** Whole cents of a dollar amount; halves round upward, as the product in doubles gives them. */
const toCents = (amount: number) => Math.round(amount * 100) + 0; // + 0 turns -0 into 0

/** A dollar amount of 0 or more; empty text reads as `empty` when given, else is refused. */
function readDollars(text: string, empty?: number): Entry {
  const typed = text.trim();
  if (typed === '' || typed === '$') {
    return empty === undefined ? { error: NOT_AN_AMOUNT_TEXT } : { value: empty };
  }
  if (negative(typed)) return { error: NEGATIVE_AMOUNT_TEXT };
  const parts = AMOUNT.exec(typed);
  if (!parts || !/\d/.test(parts[0])) return { error: NOT_AN_AMOUNT_TEXT };
  const amount = Number(`${parts[1]!.replace(/,/g, '')}${parts[2] ?? ''}`);
  return Number.isFinite(amount) ? { value: toCents(amount) } : { error: NOT_AN_AMOUNT_TEXT };
}

/** Cents of an amount above zero: "$1,250.50" gives 125050; "0", "" and anything else are refused. */
export function dollarsEntry(text: string): Entry {
  const read = readDollars(text);
  if (read.error !== undefined) return read;
  return read.value > 0 ? read : { error: ZERO_AMOUNT_TEXT };
}

/** Cents of an amount of 0 or more, empty text being 0. */
export function optionalDollarsEntry(text: string): Entry {
  return readDollars(text, 0);
}

/**
 * Tenths of an hour from typed hours; a decimal comma counts as a point. Refused unless the hours
 * come to at least one tenth, so that no quote goes out for zero hours.
 */
export function hoursEntry(text: string): Entry {
  const typed = text.trim();
  if (negative(typed)) return { error: NEGATIVE_HOURS_TEXT };
  const parts = HOURS.exec(typed);
  if (!parts || !/\d/.test(`${parts[1]}${parts[2] ?? ''}`)) return { error: NOT_HOURS_TEXT };
  const hours = Number(`${parts[1]}${(parts[2] ?? '').replace(',', '.')}`);
  if (!Number.isFinite(hours)) return { error: NOT_HOURS_TEXT };
  const tenths = Math.round(hours * 10);
  return tenths > 0 ? { value: tenths } : { error: TOO_FEW_HOURS_TEXT };
}

const valueOf = (entry: Entry): number | null => entry.value ?? null;

/** `dollarsEntry`'s cents, or null when refused. */
export const dollarsToCents = (text: string): number | null => valueOf(dollarsEntry(text));

/** `optionalDollarsEntry`'s cents, or null when refused. */
export const optionalDollarsToCents = (text: string): number | null => valueOf(optionalDollarsEntry(text));

/** `hoursEntry`'s tenths, or null when refused. */
export const hoursToTenths = (text: string): number | null => valueOf(hoursEntry(text));

/** The reason to show under a field: none while it is empty or reads well. */
export function entryError(text: string, read: (text: string) => Entry): string | undefined {
  return text.trim() === '' ? undefined : read(text).error;
}

export const NOT_MILES_TEXT = 'Enter the miles you travel as a whole number, such as 100.';
const MILES = /^(\d{1,4})\s*(?:mi|miles?)?$/i;

/** Whole miles of a travel distance: "100", "100mi" and "100 miles" all give 100; 0 is refused. */
export function milesEntry(text: string): Entry {
  const found = MILES.exec(text.trim());
  const miles = found ? Number(found[1]) : 0;
  return miles > 0 ? { value: miles } : { error: NOT_MILES_TEXT };
}

/** A travel distance as people read it: "100 mi"; text the service gave keeps its own unit. */
export function milesText(radius: number | string | null | undefined): string {
  if (radius === null || radius === undefined || radius === '') return '';
  const read = milesEntry(String(radius));
  return read.value !== undefined ? `${read.value} mi` : String(radius);
}
