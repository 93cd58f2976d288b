// Fields of the job page's money forms: a labelled decimal input, the non-returnable part of the
// parts money with the note that says what it means, and the grid of amounts both forms draw.
import { cloneElement, useId, type ReactElement } from 'react';
import { AmountField } from '../../ui/jobs/AmountField';
import { Field, FieldError } from '../../ui/Field';
import { entryError, optionalDollarsEntry, optionalDollarsToCents } from '../../ui/jobs/entry';
import { nonReturnableToSend } from './quoteEntry';

export interface NotedFieldProps {
  label: string;
  note: string;
  /** Why the typed value is refused, shown under the field. */
  error?: string;
  children: ReactElement<{ 'aria-describedby'?: string; 'aria-invalid'?: boolean }>;
}

/** A labelled control with a note under it that describes the control without being its name. */
export function NotedField({ label, note, error, children }: NotedFieldProps) {
  const id = useId();
  const errorId = `${id}-error`;
  return (
    <div className="noted-field">
      <Field label={label}>
        {cloneElement(
          children,
          error
            ? { 'aria-describedby': `${errorId} ${id}`, 'aria-invalid': true }
            : { 'aria-describedby': id },
        )}
      </Field>
      {error && <FieldError id={errorId}>{error}</FieldError>}
      <p id={id} className="meta field-note">
        {note}
      </p>
    </div>
  );
}

export interface DecimalFieldProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (event: { target: { value: string } }) => void;
  /** Why the typed value is refused, shown under the field. */
  error?: string;
}

export function DecimalField({ label, placeholder, value, onChange, error }: DecimalFieldProps) {
  return (
    <AmountField label={label} placeholder={placeholder} value={value} onChange={onChange} error={error} />
  );
}

/**
 * "Of the parts, non-returnable ($)", with what the operator does with it (`before`: "choosing
 * you" on an answer, "approving" on an ask for more).
 */
export function NonReturnableField({
  before,
  value,
  onChange,
  error,
}: Omit<DecimalFieldProps, 'label' | 'placeholder'> & { before: string }) {
  return (
    <NotedField
      error={error}
      label="Of the parts, non-returnable ($)"
      note={`Special orders or exchange units your supplier won't take back. The operator sees this before ${before}, and it stays paid if they cancel.`}
    >
      <input inputMode="decimal" placeholder="0" value={value} onChange={onChange} />
    </NotedField>
  );
}

/** The parts money as typed: its cents, whether its non-returnable share is asked, what is refused. */
export function partsEntry(parts: string, nonReturnable: string) {
  const partsCents = optionalDollarsToCents(parts);
  const asksNonReturnable = partsCents !== null && partsCents > 0;
  return {
    partsCents,
    asksNonReturnable,
    errors: {
      parts: entryError(parts, optionalDollarsEntry),
      nonReturnable: asksNonReturnable ? entryError(nonReturnable, optionalDollarsEntry) : undefined,
    },
    /** The non-returnable cents to send with the parts. */
    nonReturnableCents: () => nonReturnableToSend(partsCents, nonReturnable),
  };
}

export interface AmountGridProps {
  fields: readonly DecimalFieldProps[];
  /** The non-returnable share of the parts, drawn under the grid while parts money is typed. */
  nonReturnable: Omit<DecimalFieldProps, 'label' | 'placeholder'> & { before: string; shown: boolean };
}

/** A form's amounts side by side, then the parts' non-returnable share when it is asked. */
export function AmountGrid({ fields, nonReturnable: { shown, ...nonReturnable } }: AmountGridProps) {
  return (
    <>
      <div className="quote-grid">
        {fields.map((field) => (
          <DecimalField key={field.label} {...field} />
        ))}
      </div>
      {shown && <NonReturnableField {...nonReturnable} />}
    </>
  );
}
