// The assigned mechanic's request for more money on the agreed price: the open ask while the
// operator decides, or the form to send one.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import { formatMoney } from '../../ui/format/money';
import {
  dollarsToCents,
  dollarsEntry,
  entryError,
  hoursEntry,
  hoursToTenths,
  optionalDollarsToCents,
} from '../../ui/jobs/entry';
import { quoteLabourCents } from '../../ui/jobs/quote';
import type { Job, PriceChangeAsk } from '../../core/api/records/job';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { AmountGrid, DecimalField, partsEntry } from './MoneyFields';
import { Field } from '../../ui/Field';

export const ASK_REASON_MIN = 3;
export const ASK_REASON_MAX = 500;
export const ASK_SENT_TEXT = "Sent. The operator decides; you'll be told either way.";

export interface AskApi {
  askForMore(jobId: string, ask: PriceChangeAsk): Promise<void>;
  takeBackAsk(jobId: string): Promise<void>;
}

export interface AskForMorePanelProps {
  job: Job;
  api: AskApi;
  busy: string | null;
  act: JobAct;
}

interface Typed {
  hours: string;
  parts: string;
  nonReturnable: string;
  rate: string;
  reason: string;
}

const EMPTY: Typed = { hours: '', parts: '', nonReturnable: '', rate: '', reason: '' };

/** The money the typed ask adds, or null while any amount is not valid. */
export function addedCents(typed: Typed, agreedRateCents: number | null) {
  const tenths = typed.hours.trim() === '' ? 0 : hoursToTenths(typed.hours);
  const rate = agreedRateCents ?? (typed.rate.trim() === '' ? 0 : dollarsToCents(typed.rate));
  const parts = optionalDollarsToCents(typed.parts);
  if (tenths === null || rate === null || parts === null) return null;
  return {
    tenths,
    rate,
    parts,
    added: quoteLabourCents({ hourlyRateCents: rate, hoursTenths: tenths }) + parts,
  };
}

export function AskForMorePanel({ job, api, busy, act }: AskForMorePanelProps) {
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState<Typed>(EMPTY);
  const pending = job.priceChanges?.find((c) => c.status === 'PENDING');
  const budget = job.budgetCents ?? 0;
  const agreedRate = job.agreedQuote?.breakdown?.hourlyRateCents || null;

  if (pending) {
    return (
      <div className="panel asked" role="group" aria-label="You asked for more">
        <h3 className="eyebrow">You asked for more</h3>
        <p className="asked-amount">{`${formatMoney(pending.amountCents)} more`}</p>
        <p>{pending.description}</p>
        <p className="meta">{`“${pending.reason}”`}</p>
        <p className="meta">Waiting for the operator. You&apos;ll be told either way.</p>
        <button
          type="button"
          className="link-button"
          {...actionControl(busy !== null)}
          onClick={() => void act('ask-back', () => api.takeBackAsk(job.id), OFFLINE_NOTHING_CHANGED)}
        >
          Take it back
        </button>
      </div>
    );
  }
  if (!open) {
    return (
      <button type="button" className="secondary ask-more" onClick={() => setOpen(true)}>
        Found more work? Ask for more
      </button>
    );
  }

  const set = (name: keyof Typed) => (event: { target: { value: string } }) =>
    setTyped((t) => ({ ...t, [name]: event.target.value }));
  const sum = addedCents(typed, agreedRate);
  const added = sum?.added ?? 0;
  const reason = typed.reason.trim();
  const parts = partsEntry(typed.parts, typed.nonReturnable);
  const errors = {
    hours: entryError(typed.hours, hoursEntry),
    rate: agreedRate === null ? entryError(typed.rate, dollarsEntry) : undefined,
    ...parts.errors,
  };
  const refused = Object.values(errors).some((error) => error !== undefined);
  const ready = busy === null && !refused && added > 0 && reason.length >= ASK_REASON_MIN;

  const send = () =>
    act(
      'ask',
      async () => {
        const ask: PriceChangeAsk = {
          extraHoursTenths: sum!.tenths,
          extraPartsCents: sum!.parts,
          nonReturnablePartsCents: parts.nonReturnableCents(),
          reason,
        };
        if (agreedRate === null) ask.hourlyRateCents = sum!.rate;
        await api.askForMore(job.id, ask);
        setOpen(false);
        setTyped(EMPTY);
        return ASK_SENT_TEXT;
      },
      OFFLINE_NOTHING_CHANGED,
    );

  return (
    <form
      className="panel ask-form"
      aria-label="Ask for more"
      onSubmit={(event) => {
        event.preventDefault();
        if (ready) void send();
      }}
    >
      <h3 className="eyebrow">Ask for more</h3>
      <p className="meta">{`The agreed price is ${formatMoney(budget)}. They approve or decline before anything changes.`}</p>
      <AmountGrid
        fields={[
          {
            label: 'Extra hours',
            placeholder: '1.5',
            value: typed.hours,
            onChange: set('hours'),
            error: errors.hours,
          },
          {
            label: 'Extra parts ($)',
            placeholder: '0',
            value: typed.parts,
            onChange: set('parts'),
            error: errors.parts,
          },
        ]}
        nonReturnable={{
          before: 'approving',
          shown: parts.asksNonReturnable,
          value: typed.nonReturnable,
          onChange: set('nonReturnable'),
          error: errors.nonReturnable,
        }}
      />
      {agreedRate !== null ? (
        <p className="meta">{`Extra hours are at your quoted ${formatMoney(agreedRate)}/h.`}</p>
      ) : (
        <DecimalField
          label="Your rate per hour ($)"
          placeholder="125"
          value={typed.rate}
          onChange={set('rate')}
          error={errors.rate}
        />
      )}
      <Field label="What you found">
        <textarea
          maxLength={ASK_REASON_MAX}
          placeholder="Starter solenoid is burnt too; replacing it adds an hour and the part."
          value={typed.reason}
          onChange={set('reason')}
        />
      </Field>
      <div className="quote-total">
        <span>Adds</span>
        <span className="quote-total-amount">
          {added > 0 ? `${formatMoney(added)} → ${formatMoney(budget + added)}` : '-'}
        </span>
      </div>
      <div className="actions">
        <button type="submit" className="primary" disabled={!ready}>
          {busy === 'ask' ? 'Sending…' : 'Send the request'}
        </button>
        <button type="button" className="link-button" onClick={() => setOpen(false)}>
          Cancel
        </button>
      </div>
    </form>
  );
}
