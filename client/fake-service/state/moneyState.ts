// What the fake keeps about money beside the accounts: a mechanic's closed-out jobs, wallet and
// rating, an operator's saved cards and closed-out jobs, each seeded for the demo accounts. Kept
// beside the account records, so that a reset, which makes them afresh, forgets these too.
import type { Account } from './seed';

export interface CardRecord {
  id: string;
  brand: string;
  last4: string;
  expMonth: number;
  expYear: number;
  isDefault: boolean;
}

export interface EarningsRecord {
  jobId: string;
  daysAgo: number;
  tail: string;
  inspectionType: string | null;
  counterparty: string;
  grossCents: number | null;
  feePct: number;
  paidByCard: boolean;
  refunded: boolean;
  heldCents: number;
}

export interface SpendRecord {
  jobId: string;
  daysAgo: number;
  tail: string;
  airport: string;
  inspectionType: string | null;
  counterparty: string;
  costCents: number | null;
  paidCents: number | null;
  refunded: boolean;
}

export interface MoneyRecords {
  cards: CardRecord[];
  earnings: EarningsRecord[];
  spend: SpendRecord[];
  eliteRequested: boolean;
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

const SEEDED_EARNINGS: Readonly<Record<string, EarningsRecord[]>> = {
  'mia.mechanic@quorvel.test': [
    earning('job-e-1', 2, 'N512QV', null, 'Omar Haddad', 64_000, 0, { heldCents: 0 }),
    earning('job-e-2', 9, 'N24SR', 'ANNUAL', 'Front Range Flight School, LLC', 182_500, 0),
    earning('job-e-3', 17, 'N733JB', null, 'Café Aviation', 41_250, 12, { paidByCard: false }),
    earning('job-e-4', 33, 'N4410F', 'HUNDRED_HOUR', 'Omar Haddad', 96_000, 12, { refunded: true }),
    earning('job-e-5', 48, 'N98TX', null, 'Rocky Mountain Charter', null, 12),
    earning('job-e-6', 75, 'N24SR', 'ANNUAL', 'Front Range Flight School, LLC', 171_000, 15, {
      heldCents: 0,
    }),
  ],
};

const SEEDED_SPEND: Readonly<Record<string, SpendRecord[]>> = {
  'omar.operator@quorvel.test': [
    spend('job-s-1', 2, 'N512QV', 'KAPA', null, 'Mia Torres', 64_000, 64_000),
    spend('job-s-2', 12, 'N24SR', 'KBJC', 'ANNUAL', 'Max Keller', 182_500, 182_500),
    spend('job-s-3', 26, 'N512QV', 'KAPA', null, 'Mia Torres', 38_900, null),
    spend('job-s-4', 33, 'N4410F', 'KFNL', 'HUNDRED_HOUR', 'Mia Torres', 96_000, null, true),
    spend('job-s-5', 61, 'N24SR', 'KBJC', null, 'Max Keller', null, null),
  ],
};

function earning(
  jobId: string,
  daysAgo: number,
  tail: string,
  inspectionType: string | null,
  counterparty: string,
  grossCents: number | null,
  feePct: number,
  extra: Partial<EarningsRecord> = {},
): EarningsRecord {
  return {
    jobId,
    daysAgo,
    tail,
    inspectionType,
    counterparty,
    grossCents,
    feePct,
    paidByCard: true,
    refunded: false,
    heldCents: jobId === 'job-e-2' ? 12_000 : 0,
    ...extra,
  };
}

function spend(
  jobId: string,
  daysAgo: number,
  tail: string,
  airport: string,
  inspectionType: string | null,
  counterparty: string,
  costCents: number | null,
  paidCents: number | null,
  refunded = false,
): SpendRecord {
  return { jobId, daysAgo, tail, airport, inspectionType, counterparty, costCents, paidCents, refunded };
}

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
      earnings: (SEEDED_EARNINGS[account.email] ?? []).map((e) => ({ ...e })),
      spend: (SEEDED_SPEND[account.email] ?? []).map((s) => ({ ...s })),
      eliteRequested: false,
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
