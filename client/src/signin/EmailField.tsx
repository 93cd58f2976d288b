import { Field } from '../ui/Field';

export interface EmailFieldProps {
  value: string;
  onChange: (email: string) => void;
  error?: string;
  /** The page opens on this field: it takes the focus (also after a sign-out) and the page starts there. */
  autoFocus?: boolean;
}

/** The e-mail field of the signed-out pages. */
export function EmailField({ value, onChange, error, autoFocus = false }: EmailFieldProps) {
  return (
    <Field label="Email" error={error}>
      <input
        autoFocus={autoFocus}
        data-screen-start={autoFocus || undefined}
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
