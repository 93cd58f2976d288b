// The mechanic's payouts and ID page.
import type { MoneyPageProps } from './moneyPageProps';
import { PayoutsAndId } from './PayoutsAndId';
import './money.css';

export default function PayoutsPage({ api, me, onMeChanged }: MoneyPageProps) {
  return <PayoutsAndId api={api} me={me} onMeChanged={onMeChanged} />;
}
