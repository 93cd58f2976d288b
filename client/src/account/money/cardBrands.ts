// The words for card brands.
export const CARD_BRANDS: Readonly<Record<string, string>> = {
  visa: 'Visa',
  mastercard: 'Mastercard',
  amex: 'Amex',
  discover: 'Discover',
  diners: 'Diners Club',
  jcb: 'JCB',
  unionpay: 'UnionPay',
};

/** The table's word for a brand, or the brand itself with a capital first letter. */
export function cardBrandName(brand: string): string {
  return CARD_BRANDS[brand] ?? brand.charAt(0).toUpperCase() + brand.slice(1);
}

/** "Expires 04/28": the month in two digits and the year's last two. */
export function expiryText(month: number, year: number): string {
  return `Expires ${String(month).padStart(2, '0')}/${String(year % 100).padStart(2, '0')}`;
}
