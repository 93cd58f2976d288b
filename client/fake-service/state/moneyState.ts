// What the fake keeps about money beside the accounts: an operator's saved cards and the name the
// service gives their spend CSV, seeded for the demo accounts. Kept beside the account records, so
// that a reset, which makes them afresh, forgets these too. What anyone earned or spent is counted
// from the closed-out jobs (closedJobs.ts).
import type { Card } from '../../src/core/api/records/money';
import type { Account } from './seed';

/** A saved card as kept; whether it has expired is worked out when it is answered. */
export type CardRecord = Omit<Card, 'expired'>;

export interface MoneyRecords {
  cards: CardRecord[];
  /** The name the service gives the spend CSV; one seeded name tries to climb out of its folder. */
  spendCsvName: (day: string) => string;
}

const SEEDED_CARDS: Readonly<Record<string, CardRecord[]>> = {
  'omar.operator@quorvel.test': [
    { id: 'card_visa_4242', brand: 'visa', last4: '4242', expMonth: 8, expYear: 2029, isDefault: true },
    { id: 'card_mc_5454', brand: 'mastercard', last4: '5454', expMonth: 3, expYear: 2028, isDefault: false },
    { id: 'card_amex_0005', brand: 'amex', last4: '0005', expMonth: 11, expYear: 2025, isDefault: false },
  ],
};

/** A card is usable through the last day of its expiry month. */
export const cardExpired = (card: Pick<CardRecord, 'expMonth' | 'expYear'>, now: Date): boolean =>
  card.expYear < now.getUTCFullYear() ||
  (card.expYear === now.getUTCFullYear() && card.expMonth < now.getUTCMonth() + 1);

const records = new WeakMap<Account, MoneyRecords>();

/** The account's money records, seeded on first use. */
export function moneyOf(account: Account): MoneyRecords {
  let found = records.get(account);
  if (!found) {
    const climbing = account.email === 'omar.operator@quorvel.test';
    found = {
      cards: (SEEDED_CARDS[account.email] ?? []).map((c) => ({ ...c })),
      spendCsvName: (day) => (climbing ? `../../.quorvel-spend-${day}.csv` : `quorvel-spend-${day}.csv`),
    };
    records.set(account, found);
  }
  return found;
}

/**
 * What the payment provider's card page does once the user has typed a card there: the card is
 * saved to the account, and made the default when the account has no usable default yet.
 */
export function saveCardFromProviderPage(
  account: Account,
  card: Omit<CardRecord, 'isDefault'>,
  now: Date,
): void {
  const cards = moneyOf(account).cards;
  const hasDefault = cards.some((c) => c.isDefault && !cardExpired(c, now));
  if (!hasDefault) for (const c of cards) c.isDefault = false;
  cards.push({ ...card, isDefault: !hasDefault });
  account.cardOnFile = true;
}
