// The ledgers, loaded on demand by the app frame.
export { EarningsLedgerPage } from './EarningsLedgerPage';
export { SpendLedgerPage } from './SpendLedgerPage';
