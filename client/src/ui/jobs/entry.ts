// Parsers for money and hours as users type them. They never throw: text without a usable number
// gives null, and the form shows its own message.

const LEADING_NUMBER = /^-?\d*(?:\.\d*)?/;

/** The longest leading decimal number of the text, or NaN when there is none. */
function leadingNumber(text: string): number {
  const found = LEADING_NUMBER.exec(text)?.[0] ?? '';
  return /\d/.test(found) ? Number(found) : NaN;
}

function moneyNoiseRemoved(text: string): string {
  return text.replace(/[^0-9.-]/g, '');
}

/** Integer cents from an amount above zero; "$1,250.50" gives 125050. Halves round upward. */
export function dollarsToCents(text: string): number | null {
  const amount = leadingNumber(moneyNoiseRemoved(text));
  if (!Number.isFinite(amount) || amount <= 0) return null;
  return Math.round(amount * 100);
}

/** Like `dollarsToCents`, but empty text is 0 and 0 is allowed; negative amounts give null. */
export function optionalDollarsToCents(text: string): number | null {
  const cleaned = moneyNoiseRemoved(text);
  if (cleaned === '') return 0;
  const amount = leadingNumber(cleaned);
  if (!Number.isFinite(amount) || amount < 0) return null;
  return Math.round(amount * 100) + 0; // + 0 turns -0 into 0
}

/**
 * Tenths of an hour from typed hours; a decimal comma counts as a point. Null unless the hours
 * come to at least one tenth, so that no quote goes out for zero hours.
 */
export function hoursToTenths(text: string): number | null {
  const cleaned = text.replace(/,/g, '.').replace(/[^0-9.]/g, '');
  const hours = leadingNumber(cleaned);
  if (!Number.isFinite(hours) || hours <= 0) return null;
  const tenths = Math.round(hours * 10);
  return tenths > 0 ? tenths : null;
}
