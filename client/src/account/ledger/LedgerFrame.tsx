// The frame both ledgers share: the full-width page, its header and the line under it.
import type { ReactNode } from 'react';
import { ScreenHeader } from '../../ui/ScreenHeader';
import '../../desk/desk.css';
import './ledger.css';

export function LedgerFrame(props: { title: string; lede: string; onBack: () => void; children: ReactNode }) {
  return (
    <main className="shell wide with-tabs desk ledger">
      <ScreenHeader title={props.title} onBack={props.onBack} backLabel="Account" />
      <p className="lede">{props.lede}</p>
      {props.children}
    </main>
  );
}

export function NotTaxDocument() {
  return (
    <p className="fine-print">
      <strong>Not a tax document.</strong> These are the amounts recorded here when each job was closed out.
      Your Stripe payout statements are the record of what actually reached your account. Reconcile against
      those before filing.
    </p>
  );
}
