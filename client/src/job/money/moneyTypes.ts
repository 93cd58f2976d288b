// What the operator's money panels read from the service: the cancellation terms, the invoice and
// the saved cards.

/** What cancelling costs now, as the service quotes it. */
export interface CancellationTerms {
  explanation: string;
  allowed: boolean;
  feeCents: number;
}

export interface InvoiceLine {
  label: string;
  amountCents: number;
}

export interface Invoice {
  number: string;
  /** REFUNDED marks a refunded invoice. */
  status: string;
  seller: { name: string; operatedBy: string };
  paidAt: string | null;
  billTo: { name: string; company: string | null };
  mechanic: { name: string; certificate: string | null } | null;
  lines: InvoiceLine[];
  discountCents: number;
  totalCents: number;
  taxNote: string;
}

/** The members of a saved card that the money panel reads. */
export interface SavedCard {
  brand: string;
  last4: string;
  isDefault: boolean;
}

/** "visa" gives "Visa". */
export const brandText = (brand: string): string => brand.charAt(0).toUpperCase() + brand.slice(1);

/** The default card among the answer of the cards call, or null. */
export function defaultCard(answer: unknown): SavedCard | null {
  const cards = (answer as { cards?: unknown } | null)?.cards;
  if (!Array.isArray(cards)) return null;
  const found = (cards as Partial<SavedCard>[]).find((card) => card?.isDefault === true);
  return found && typeof found.brand === 'string' && typeof found.last4 === 'string'
    ? (found as SavedCard)
    : null;
}
