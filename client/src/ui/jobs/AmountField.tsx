// A labelled decimal field for money or hours, with the reason its text is refused under it. The
// reason describes the field without becoming part of its name.
import { useId, type InputHTMLAttributes } from 'react';

export interface AmountFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'id' | 'inputMode'> {
  label: string;
  /** Why the typed text is refused; nothing while it reads well. */
  error?: string;
}

export function AmountField({ label, error, ...input }: AmountFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <input
        {...input}
        id={id}
        inputMode="decimal"
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? `${id}-error` : undefined}
      />
      {error && (
        <span id={`${id}-error`} className="error field-note" role="alert">
          {error}
        </span>
      )}
    </div>
  );
}
