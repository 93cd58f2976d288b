import {
  cloneElement,
  createContext,
  isValidElement,
  useContext,
  useId,
  type ReactElement,
  type ReactNode,
} from 'react';

/**
 * Whether a field's error is read out as it appears. A form that says its refusal in one line
 * naming the fields (`refusalLine`) turns this off around itself: each note is then read when its
 * field takes the focus, instead of every note speaking at once.
 */
export const FieldAlerts = createContext(true);

/** The error note under a control or a group, tied to it by `id` (its `aria-describedby`). */
export function FieldError({ id, children }: { id?: string; children: ReactNode }) {
  const alerts = useContext(FieldAlerts);
  return (
    <span id={id} className="error field-note" role={alerts ? 'alert' : undefined}>
      {children}
    </span>
  );
}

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
        <FieldError id={id}>{error}</FieldError>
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
