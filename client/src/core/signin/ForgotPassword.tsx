import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../apiClient';
import { Field } from '../../ui/Field';
import { ErrorLine, SignInPanel } from './SignInPanel';
import { signUpErrorState } from './formErrors';

export interface ForgotPasswordProps {
  api: Pick<ApiClient, 'requestPasswordReset'>;
  onBack: () => void;
}

export function ForgotPassword({ api, onBack }: ForgotPasswordProps) {
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sent, setSent] = useState<string | null>(null);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    setError(null);
    try {
      const answer = (await api.requestPasswordReset(email)) as { message?: unknown } | null | undefined;
      setSent(typeof answer?.message === 'string' ? answer.message : '');
    } catch (failure) {
      const state = signUpErrorState(failure);
      setError(state.line ?? 'Enter a valid email.');
    } finally {
      setBusy(false);
    }
  }

  return (
    <SignInPanel eyebrow="Reset password" heading="Get back in">
      {sent !== null ? (
        <>
          <p className="lede">{sent}</p>
          <p className="lede">
            The link opens on the website. Set a new password there, then sign in here with it.
          </p>
        </>
      ) : (
        <form className="signin-form" onSubmit={submit} noValidate>
          <Field label="Email">
            <input
              autoFocus
              type="email"
              autoComplete="email"
              placeholder="you@example.com"
              value={email}
              onChange={(e) => setEmail(e.target.value)}
            />
          </Field>
          <ErrorLine text={error} />
          <button type="submit" className="primary" disabled={busy}>
            {busy ? 'Sending…' : 'Email me a link'}
          </button>
        </form>
      )}
      <p className="signin-switch">
        <button type="button" className="link" onClick={onBack}>
          Back to sign in
        </button>
      </p>
    </SignInPanel>
  );
}
