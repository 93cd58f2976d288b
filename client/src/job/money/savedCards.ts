// The saved card as the operator's money panel names it.
import type { Card } from '../../core/api/records/money';

/** "visa" gives "Visa". */
export const brandText = (brand: string): string => brand.charAt(0).toUpperCase() + brand.slice(1);

/** The default card among the saved cards, or null. */
export function defaultCard(answer: { cards: Card[] }): Card | null {
  return answer.cards.find((card) => card.isDefault) ?? null;
}
