// A restocking fee above the cap, waiting for the desk to set the fee that stands.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import { formatMoney } from '../../ui/format/money';
import { AmountField } from '../../ui/jobs/AmountField';
import { optionalDollarsEntry, type Entry } from '../../ui/jobs/entry';

export interface RestockingDecisionProps {
  givenCents: number;
  mechanicName: string | null;
  busy: boolean;
  disabled: boolean;
  onDecide: (allowedCents: number) => void;
}

export const FEE_NEEDED_TEXT = 'Enter the fee that stands: 0 when none of it stands.';

/**
 * The fee that stands, in cents, from 0 up to the given fee, or why the typed text cannot stand.
 * An empty field is refused, never read as 0: that would refund the whole fee by one click.
 */
export function feeThatStands(text: string, givenCents: number): Entry {
  if (text.trim() === '') return { error: FEE_NEEDED_TEXT };
  const read = optionalDollarsEntry(text);
  if (read.error !== undefined) return read;
  if (read.value > givenCents) {
    return { error: `The fee that stands is at most ${formatMoney(givenCents)}, the fee the mechanic gave.` };
  }
  return read;
}

/** The fee that stands in cents, or null while the typed text cannot stand. */
export const allowedFee = (text: string, givenCents: number): number | null =>
  feeThatStands(text, givenCents).value ?? null;

/** The decision's notice: the service's words, naming the amount refunded to the operator. */
export function restockingNotice(message: string, refundedCents: number): string {
  const refunded = formatMoney(refundedCents);
  if (message.includes(refunded)) return message;
  return `${message} ${refundedCents > 0 ? `${refunded} is refunded to the operator.` : 'Nothing more is refunded.'}`;
}

export function RestockingDecision({
  givenCents,
  mechanicName,
  busy,
  disabled,
  onDecide,
}: RestockingDecisionProps) {
  const [text, setText] = useState(() => (givenCents / 100).toFixed(2));
  const entry = feeThatStands(text, givenCents);
  const allowed = entry.value ?? null;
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
        <AmountField
          label="Fee that stands ($)"
          error={entry.error}
          autoComplete="off"
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
        <button
          type="submit"
          className="secondary small"
          disabled={allowed === null}
          {...actionControl(disabled, busy)}
        >
          {busy ? 'Deciding…' : 'Decide'}
        </button>
      </form>
    </div>
  );
}
