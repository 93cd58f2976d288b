// The saved cards of an operator or desk user.
import type { MoneyPageProps } from './moneyPageProps';
import { PaymentMethods } from './PaymentMethods';
import '../../ui/styles/families/money.css';

export default function CardsPage({ api }: MoneyPageProps) {
  return <PaymentMethods api={api} />;
}
