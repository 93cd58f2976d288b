// The money, level and ledger records the service answers (GET /me/wallet, /me/earnings,
// /me/cards, /me/spend, /me/rating, /ladder and the ledgers with their CSV files).

export interface NextPayout {
  amountCents: number;
  /** A calendar date, year-month-day. */
  arrivesOn: string;
  estimated: boolean;
}

export interface WalletEarning {
  at: string;
  netCents: number;
}

export interface WalletActivityItem {
  label: string;
  detail: string;
  at: string;
  amountCents: number;
  reversedCents: number;
}

export interface WalletSummary {
  balanceCents: number;
  availableCents: number;
  pendingCents: number;
  nextPayout: NextPayout | null;
  paidOutCents: number;
  earnings: WalletEarning[];
  activity: WalletActivityItem[];
  schedule: string;
}

export interface EarningsFigures {
  grossCents: number;
  feeCents: number;
  netCents: number;
  jobs: number;
  jobsWithAmount: number;
  feePct: number;
  topRatedFeePct?: number;
  processing?: string;
}

export interface Card {
  id: string;
  brand: string;
  last4: string;
  expMonth: number;
  expYear: number;
  isDefault: boolean;
  expired: boolean;
}

export interface SpendFigures {
  lines: number;
  recordedCents: number;
  settledCents: number;
  linesRefunded: number;
}

/** An address of the payment provider's pages, to open outside the client. */
export interface ProviderPage {
  url: string;
}

export interface EarningsLine {
  jobId: string;
  date: string;
  tail: string;
  inspectionType?: string | null;
  counterparty: string;
  grossCents: number | null;
  feeCents: number;
  feePct?: number;
  netCents: number | null;
  heldCents: number;
}

export interface EarningsLedger {
  totals: {
    jobs: number;
    jobsWithAmount: number;
    grossCents: number;
    feeCents: number;
    netCents: number;
    jobsSettledDirectly: number;
    jobsRefunded: number;
  };
  processing?: string;
  feePct: number;
  topRatedFeePct?: number;
  byType: { inspectionType?: string | null; jobs: number; grossCents: number }[];
  lines: EarningsLine[];
  truncated: boolean;
}

export interface SpendLine {
  jobId: string;
  date: string;
  tail: string;
  airport: string;
  inspectionType?: string | null;
  counterparty: string;
  costCents?: number | null;
  totalCents?: number | null;
  paidCents: number | null;
  paymentStatus?: string | null;
}

export interface SpendLedger {
  totals: {
    lines: number;
    linesWithRecorded: number;
    recordedCents: number;
    settledCents: number;
    linesSettled: number;
    linesRefunded: number;
  };
  byAircraft: { tail: string; jobs: number; totalCents: number }[];
  lines: SpendLine[];
  truncated: boolean;
}

/** A CSV file made whole by the service: the name to save under and its text. */
export interface CsvExport {
  filename: string;
  csv: string;
}
