// A restocking fee above the cap, waiting for the desk to set the fee that stands.
import { useState } from 'react';
import { formatMoney } from '../../ui/format/money';
import { optionalDollarsToCents } from '../../ui/jobs/entry';

export interface RestockingDecisionProps {
  givenCents: number;
  mechanicName: string | null;
  busy: boolean;
  disabled: boolean;
  onDecide: (allowedCents: number) => void;
}

/** The fee that stands, in cents, when the typed value may stand: from 0 up to the given fee. */
export function allowedFee(text: string, givenCents: number): number | null {
  const cents = optionalDollarsToCents(text);
  if (cents === null || !/^\s*\$?\s*[\d,]*\.?\d*\s*$/.test(text)) return null;
  return cents >= 0 && cents <= givenCents ? cents : null;
}

export function RestockingDecision({
  givenCents,
  mechanicName,
  busy,
  disabled,
  onDecide,
}: RestockingDecisionProps) {
  const [text, setText] = useState(() => (givenCents / 100).toFixed(2));
  const allowed = allowedFee(text, givenCents);
  return (
    <div className="desk-reconcile">
      <p>
        <span className="urgent-text">Restocking fee to decide.</span>
        {` ${mechanicName || 'The mechanic'} returned the parts and gave a fee of ${formatMoney(givenCents)}, above the cap. The rest is already refunded. Ask for the supplier's receipt, then set the fee that stands: lower it, and the difference is refunded to the operator from the mechanic.`}
      </p>
      <form
        className="desk-search"
        onSubmit={(event) => {
          event.preventDefault();
          if (allowed !== null && !disabled) onDecide(allowed);
        }}
      >
        <label className="field">
          <span className="field-label">Fee that stands ($)</span>
          <input
            inputMode="decimal"
            autoComplete="off"
            value={text}
            onChange={(event) => setText(event.target.value)}
          />
        </label>
        <button type="submit" className="secondary small" disabled={disabled || allowed === null}>
          {busy ? 'Deciding…' : 'Decide'}
        </button>
      </form>
    </div>
  );
}
