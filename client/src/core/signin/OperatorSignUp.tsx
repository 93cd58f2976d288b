import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../apiClient';
import { deviceLabelText } from '../platform';
import { Field } from '../../ui/Field';
import { ErrorLine, SignInPanel } from './SignInPanel';
import { TermsNotice } from './TermsNotice';
import { signUpErrorState, type FormErrorState } from './formErrors';
import { GENERIC_ERROR_TEXT } from '../apiError';
import { OPERATOR_PASSWORD_MIN, PASSWORD_HINT } from './texts';

export interface OperatorSignUpProps {
  api: Pick<ApiClient, 'signUp' | 'siteOrigin'>;
  /** Returns false when the sign-in left no token behind; the page then reports a failure. */
  onDone: () => boolean | void;
  onBack: () => void;
  onApply: () => void;
}

const NO_ERRORS: FormErrorState = { fields: {}, line: null };

export function OperatorSignUp({ api, onDone, onBack, onApply }: OperatorSignUpProps) {
  const [fullName, setFullName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [errors, setErrors] = useState<FormErrorState>(NO_ERRORS);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    if (password.length < OPERATOR_PASSWORD_MIN) {
      setErrors({ fields: { password: PASSWORD_HINT }, line: null });
      return;
    }
    setBusy(true);
    setErrors(NO_ERRORS);
    try {
      await api.signUp(fullName, email, password, deviceLabelText());
      if (onDone() === false) setErrors({ fields: {}, line: GENERIC_ERROR_TEXT });
    } catch (failure) {
      setErrors(signUpErrorState(failure));
    } finally {
      setBusy(false);
    }
  }

  return (
    <SignInPanel
      eyebrow="Operators"
      heading="Join as a pilot or aircraft owner"
      lede="For aircraft operators and flight departments posting AOG jobs."
    >
      <form className="signin-form" onSubmit={submit} noValidate>
        <Field label="First and last name" error={errors.fields.fullName}>
          <input
            autoFocus
            autoComplete="name"
            value={fullName}
            onChange={(e) => setFullName(e.target.value)}
          />
        </Field>
        <Field label="Email" error={errors.fields.email}>
          <input
            type="email"
            inputMode="email"
            autoComplete="email"
            placeholder="you@example.com"
            value={email}
            onChange={(e) => setEmail(e.target.value)}
          />
        </Field>
        <Field label="Password" hint={PASSWORD_HINT} error={errors.fields.password}>
          <input
            type="password"
            autoComplete="new-password"
            minLength={OPERATOR_PASSWORD_MIN}
            value={password}
            onChange={(e) => setPassword(e.target.value)}
          />
        </Field>
        <ErrorLine text={errors.line} />
        <TermsNotice api={api} action="Creating an account" />
        <button type="submit" className="primary" disabled={busy}>
          {busy ? 'Creating account…' : 'Create account'}
        </button>
      </form>
      <p className="signin-switch">
        A mechanic?{' '}
        <button type="button" className="link" onClick={onApply}>
          Apply to take AOG jobs
        </button>
      </p>
      <p className="signin-switch">
        <button type="button" className="link" onClick={onBack}>
          I already have an account
        </button>
      </p>
    </SignInPanel>
  );
}
