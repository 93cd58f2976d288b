// The saved cards of an operator or desk user.
import type { MoneyPageProps } from './moneyPageProps';
import { PaymentMethods } from './PaymentMethods';
import './money.css';

export default function CardsPage({ api }: MoneyPageProps) {
  return <PaymentMethods api={api} />;
}
