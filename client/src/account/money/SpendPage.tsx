// The operator's maintenance spend, with the way into the spend ledger.
import type { MoneyPageProps } from './moneyPageProps';
import { MaintenanceSpend } from './MaintenanceSpend';
import './money.css';

export default function SpendPage({ api, onOpenLedger }: MoneyPageProps) {
  return <MaintenanceSpend api={api} onOpen={() => onOpenLedger('spend')} />;
}
