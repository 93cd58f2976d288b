// Fields of the job page's money forms: a labelled decimal input, and the non-returnable part of
// the parts money with the note that says what it means.
import { cloneElement, useId, type ReactElement } from 'react';

export interface NotedFieldProps {
  label: string;
  note: string;
  children: ReactElement<{ 'aria-describedby'?: string }>;
}

/** A labelled control with a note under it that describes the control without being its name. */
export function NotedField({ label, note, children }: NotedFieldProps) {
  const id = useId();
  return (
    <div className="noted-field">
      <label className="field">
        <span className="field-label">{label}</span>
        {cloneElement(children, { 'aria-describedby': id })}
      </label>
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
}

export function DecimalField({ label, placeholder, value, onChange }: DecimalFieldProps) {
  return (
    <label className="field">
      <span className="field-label">{label}</span>
      <input inputMode="decimal" placeholder={placeholder} value={value} onChange={onChange} />
    </label>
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
}: Omit<DecimalFieldProps, 'label' | 'placeholder'> & { before: string }) {
  return (
    <NotedField
      label="Of the parts, non-returnable ($)"
      note={`Special orders or exchange units your supplier won't take back. The operator sees this before ${before}, and it stays paid if they cancel.`}
    >
      <input inputMode="decimal" placeholder="0" value={value} onChange={onChange} />
    </NotedField>
  );
}
