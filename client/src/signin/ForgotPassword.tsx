import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { EmailField } from './EmailField';
import { ErrorLine, SignInPanel, SubmitButton } from './SignInPanel';
import { useFormSubmit } from './useFormSubmit';
import { signUpErrorState } from './formErrors';

export interface ForgotPasswordProps {
  api: Pick<ApiClient, 'requestPasswordReset'>;
  onBack: () => void;
}

export function ForgotPassword({ api, onBack }: ForgotPasswordProps) {
  const [email, setEmail] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [sent, setSent] = useState<string | null>(null);

  const { busy, onSubmit } = useFormSubmit(async () => {
    setError(null);
    try {
      setSent((await api.requestPasswordReset(email)).message);
    } catch (failure) {
      const state = signUpErrorState(failure);
      setError(state.line ?? 'Enter a valid email.');
    }
  });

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
        <form className="signin-form" onSubmit={onSubmit} noValidate>
          <EmailField autoFocus value={email} onChange={setEmail} />
          <ErrorLine text={error} />
          <SubmitButton busy={busy} busyLabel={'Sending…'} label={'Email me a link'} />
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
