// A labelled control with a note under it that describes the control without being its name.
import { cloneElement, useId, type ReactElement } from 'react';

export interface NotedFieldProps {
  label: string;
  note: string;
  children: ReactElement<{ 'aria-describedby'?: string }>;
}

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
