// The asks for more money on a job that were answered or taken back, folded away.
import { formatMoney } from '../../ui/format/money';
import { PRICE_CHANGE_STATUS_LABELS } from '../../ui/jobs/labels';
import type { PriceChange } from '../../core/api/records/job';

/** "+$250 (2 h at $125/h) · Approved by Omar Haddad". */
export function priceChangeLine(change: PriceChange): string {
  const word = PRICE_CHANGE_STATUS_LABELS[change.status] ?? change.status;
  const by = change.decidedBy && change.status !== 'WITHDRAWN' ? ` by ${change.decidedBy}` : '';
  return `+${formatMoney(change.amountCents)} (${change.description}) · ${word}${by}`;
}

export function PriceChangeHistory({ changes }: { changes: readonly PriceChange[] }) {
  const decided = changes.filter((c) => c.status !== 'PENDING');
  if (decided.length === 0) return null;
  return (
    <details className="panel price-changes">
      <summary>{`Price changes (${decided.length})`}</summary>
      <ul className="plain-list">
        {decided.map((change) => (
          <li key={change.id}>{priceChangeLine(change)}</li>
        ))}
      </ul>
    </details>
  );
}
