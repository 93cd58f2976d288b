// Fields of the job page's money forms: a labelled decimal input, and the non-returnable part of
// the parts money with the note that says what it means.
import { cloneElement, useId, type ReactElement } from 'react';
import { AmountField } from '../../ui/jobs/AmountField';
import { Field } from '../../ui/Field';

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
      {error && (
        <p id={errorId} className="error field-note" role="alert">
          {error}
        </p>
      )}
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
