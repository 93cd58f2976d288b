// The mechanic's earnings page: what still stands between them and being paid, the wallet once
// payouts are set up, and the totals over closed-out jobs.
import type { MoneyPageProps } from './moneyPageProps';
import { EarningsSummary } from './EarningsSummary';
import { PayoutsAndId } from './PayoutsAndId';
import { WalletPanel } from './WalletPanel';
import './money.css';

export default function EarningsPage({ api, me, onMeChanged, onOpenLedger }: MoneyPageProps) {
  return (
    <>
      <PayoutsAndId api={api} me={me} onMeChanged={onMeChanged} todoOnly />
      {me.mechanic?.payouts === 'ready' && <WalletPanel api={api} />}
      <EarningsSummary api={api} onOpen={() => onOpenLedger('earnings')} />
    </>
  );
}
