import { Field } from '../ui/Field';

export interface EmailFieldProps {
  value: string;
  onChange: (email: string) => void;
  error?: string;
  autoFocus?: boolean;
}

/** The e-mail field of the signed-out pages. */
export function EmailField({ value, onChange, error, autoFocus = false }: EmailFieldProps) {
  return (
    <Field label="Email" error={error}>
      <input
        autoFocus={autoFocus}
        type="email"
        inputMode="email"
        autoComplete="email"
        placeholder="you@example.com"
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </Field>
  );
}
