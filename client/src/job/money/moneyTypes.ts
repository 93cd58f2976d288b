// The saved card as the operator's money panel shows it.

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
