// The parts bought for a job that was then cancelled: the operator keeps them or has them returned,
// the mechanic confirms the return with the supplier's restocking fee, and both see where it stands.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { entryError, optionalDollarsEntry, optionalDollarsToCents } from '../../ui/jobs/entry';
import type { Job, PartsRecord } from '../../core/api/records/job';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { DecimalField } from './MoneyFields';
import './jobMoney.css';

/** Days the operator has to choose before the parts stay theirs (the service applies it). */
const CHOOSE_WITHIN_DAYS = 3;
/** The restocking fee, as a share of the parts, above which dispatch checks it. */
const RESTOCKING_CHECK_PERCENT = 25;

export interface CancelledPartsPanelProps {
  job: Job;
  parts: PartsRecord;
  api: Pick<ApiClient, 'decideParts' | 'confirmPartsReturned'>;
  busy: string | null;
  act: JobAct;
}

export function partsChoiceText(parts: PartsRecord): string {
  const returnable = parts.returnableCents > 0 ? ` up to ${formatMoney(parts.returnableCents)}` : '';
  const stays =
    parts.nonReturnableCents > 0
      ? ` ${formatMoney(parts.nonReturnableCents)} of them can't be returned and stays paid either way.`
      : '';
  return (
    `${formatMoney(parts.paidCents)} of parts were already paid to the mechanic. Keep them, or have them ` +
    `returned and be refunded${returnable}, less any restocking fee the supplier keeps.${stays} ` +
    `If you don't choose within ${CHOOSE_WITHIN_DAYS} days, they're yours to keep.`
  );
}

/** Where the parts stand, for a viewer with nothing to do about them; null when undecided. */
export function partsStatusText(parts: PartsRecord): string | null {
  if (parts.decision === 'KEEP') {
    return `The operator is keeping the parts (${formatMoney(parts.paidCents)}): the mechanic hands them over.`;
  }
  if (parts.decision !== 'RETURN') return null;
  if (!parts.returnedAt)
    return 'The mechanic is returning the parts. The refund goes through once they confirm.';
  const fee =
    (parts.restockingCents ?? 0) > 0
      ? `, less a ${formatMoney(parts.restockingCents ?? 0)} restocking fee`
      : '';
  const review = parts.restockingUnderReview
    ? ' Dispatch is checking that fee; if they lower it, the difference is refunded too.'
    : '';
  return `The parts were returned and the operator refunded${fee}.${review}`;
}

export function CancelledPartsPanel({ job, parts, api, busy, act }: CancelledPartsPanelProps) {
  if (parts.canDecide) return <PartsChoice job={job} parts={parts} api={api} busy={busy} act={act} />;
  if (parts.canConfirmReturn) return <PartsReturn job={job} parts={parts} api={api} busy={busy} act={act} />;
  const status = partsStatusText(parts);
  return status ? (
    <section className="panel parts" aria-label="The parts">
      <p>{status}</p>
    </section>
  ) : null;
}

function PartsChoice({ job, parts, api, busy, act }: CancelledPartsPanelProps) {
  const decide = (choice: 'KEEP' | 'RETURN') =>
    act(
      choice === 'KEEP' ? 'parts-keep' : 'parts-return',
      async () => {
        await api.decideParts(job.id, choice);
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <section className="panel parts" aria-labelledby="parts-title">
      <h2 id="parts-title" className="eyebrow">
        The parts
      </h2>
      <p>{partsChoiceText(parts)}</p>
      <div className="actions">
        <button
          type="button"
          className="primary"
          {...actionControl(busy !== null)}
          onClick={() => void decide('KEEP')}
        >
          {busy === 'parts-keep' ? 'Saving…' : 'Keep the parts'}
        </button>
        {parts.returnableCents > 0 && (
          <button
            type="button"
            className="secondary"
            {...actionControl(busy !== null)}
            onClick={() => void decide('RETURN')}
          >
            {busy === 'parts-return' ? 'Saving…' : 'Return them for a refund'}
          </button>
        )}
      </div>
    </section>
  );
}

function PartsReturn({ job, parts, api, busy, act }: CancelledPartsPanelProps) {
  const [fee, setFee] = useState('');
  const feeCents = optionalDollarsToCents(fee);
  const confirm = (restockingCents: number) =>
    act(
      'parts-returned',
      async () => {
        const answer = await api.confirmPartsReturned(job.id, restockingCents);
        const review = answer.underReview
          ? " Dispatch will check the restocking fee, so keep the supplier's receipt."
          : '';
        return `Confirmed. ${formatMoney(answer.refundedCents)} went back to the operator's card.${review}`;
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <form
      className="panel parts"
      aria-labelledby="parts-return-title"
      onSubmit={(event) => {
        event.preventDefault();
        if (feeCents !== null) void confirm(feeCents);
      }}
    >
      <h2 id="parts-return-title" className="eyebrow">
        Return the parts
      </h2>
      <p>
        {`The operator cancelled and wants the parts returned. Send them back to your supplier, then confirm here. The operator gets back up to ${formatMoney(parts.returnableCents)}, less any restocking fee the supplier kept, and that comes out of the parts money you were paid. A fee above ${RESTOCKING_CHECK_PERCENT}% of the parts is checked by dispatch, so keep the supplier's receipt.`}
      </p>
      <DecimalField
        label="Restocking fee ($)"
        placeholder="0"
        value={fee}
        onChange={(event) => setFee(event.target.value)}
        error={entryError(fee, optionalDollarsEntry)}
      />
      <button
        type="submit"
        className="primary"
        disabled={feeCents === null}
        {...actionControl(busy !== null)}
      >
        {busy === 'parts-returned' ? 'Confirming…' : 'Parts returned'}
      </button>
    </form>
  );
}
