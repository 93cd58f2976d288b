// A one-line text field of the job form, bound to its member; its error is the member's own.
import type { InputHTMLAttributes, Ref } from 'react';
import { Field } from '../../ui/Field';
import type { FormSectionProps } from './usePostJob';

/** The members of the form typed as one line of text. */
export type TextMember =
  | 'tailNumber'
  | 'aircraftMakeModel'
  | 'budget'
  | 'locationAddress'
  | 'contactName'
  | 'contactPhone'
  | 'contactEmail'
  | 'operatorName';

export interface JobTextFieldProps extends FormSectionProps {
  name: TextMember;
  label: string;
  hint?: string;
  input?: InputHTMLAttributes<HTMLInputElement> & { ref?: Ref<HTMLInputElement> };
}

export function JobTextField({ form, errors, set, name, label, hint, input }: JobTextFieldProps) {
  return (
    <Field label={label} error={name === 'operatorName' ? undefined : errors[name]} hint={hint}>
      <input
        type="text"
        name={name}
        value={form[name]}
        onChange={(e) => set({ [name]: e.target.value })}
        {...input}
      />
    </Field>
  );
}
