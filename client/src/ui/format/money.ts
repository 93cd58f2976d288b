// Money is integer cents everywhere in the client and always shown as US dollars.

const wholeDollars = new Intl.NumberFormat('en-US', {
  style: 'currency',
  currency: 'USD',
  minimumFractionDigits: 0,
  maximumFractionDigits: 2,
});
const withCents = new Intl.NumberFormat('en-US', {
  style: 'currency',
  currency: 'USD',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/** Dollars as en-US currency text: "$125" for whole dollars, "$125.50" otherwise. */
export function formatMoney(cents: number): string {
  const dollars = cents / 100;
  return (Number.isInteger(dollars) ? wholeDollars : withCents).format(dollars);
}

/** The sum as money, or a dash where there is none to show. */
export const moneyOrDash = (cents: number | null | undefined): string =>
  cents == null ? '-' : formatMoney(cents);

const milesFormat = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });

/** Miles rounded to a whole number with en-US thousands separators. */
export function wholeMilesText(miles: number): string {
  return milesFormat.format(Math.round(miles));
}
