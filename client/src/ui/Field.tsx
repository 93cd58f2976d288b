import { cloneElement, isValidElement, useId, type ReactElement, type ReactNode } from 'react';

export interface FieldProps {
  label: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  children: ReactNode;
}

/** A labelled form control with its error, or else its hint, wired to the control for assistive technology. */
export function Field({ label, hint, error, children }: FieldProps) {
  const id = useId();
  const hasError = error != null && error !== false && error !== '';
  const hasHint = !hasError && hint != null && hint !== false && hint !== '';
  let control = children;
  if (isValidElement(children)) {
    const wiring: Record<string, unknown> = {};
    if (hasError) wiring['aria-invalid'] = true;
    if (hasError || hasHint) wiring['aria-describedby'] = id;
    control = cloneElement(children as ReactElement<Record<string, unknown>>, wiring);
  }
  // The note sits outside the label, so that it describes the control without becoming its name.
  return (
    <div className="field">
      <label className="field">
        <span className="field-label">{label}</span>
        {control}
      </label>
      {hasError ? (
        <span id={id} className="error field-note" role="alert">
          {error}
        </span>
      ) : hasHint ? (
        <span id={id} className="field-note">
          {hint}
        </span>
      ) : null}
    </div>
  );
}
