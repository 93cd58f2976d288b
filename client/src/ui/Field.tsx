import { cloneElement, isValidElement, useId, type ReactElement, type ReactNode } from 'react';

export interface FieldProps {
  label: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  /** Classes beside "field" on the whole field ("grow" in a row of fields). */
  className?: string;
  children: ReactNode;
}

/** A labelled form control with its error, or else its hint, wired to the control for assistive technology. */
export function Field({ label, hint, error, className, children }: FieldProps) {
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
    <div className={className ? `field ${className}` : 'field'}>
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

export interface ChoiceRowProps {
  /** "check" for a check box, "choice" for a radio button, or a row's own class ("switch-row"). */
  className: string;
  /** The control first, then the words that name it. */
  children: ReactNode;
}

/** A check box or radio button with its words, the whole row pressable. */
export function ChoiceRow({ className, children }: ChoiceRowProps) {
  return <label className={className}>{children}</label>;
}

export interface FieldLabelProps {
  /** The id of the control it names. */
  htmlFor?: string;
  id?: string;
  className?: string;
  children: ReactNode;
}

/** The name of a control laid out apart from it (a note or a unit between them), tied by id. */
export function FieldLabel({ htmlFor, id, className = 'field-label', children }: FieldLabelProps) {
  return (
    <label htmlFor={htmlFor} id={id} className={className}>
      {children}
    </label>
  );
}
