import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { EmailField } from './EmailField';
import { SignInPanel } from './SignInPanel';
import { ErrorLine } from '../ui/ErrorLine';
import { SubmitButton } from '../ui/SubmitButton';
import { useAction } from '../ui/useAction';
import { signUpErrorState } from './formErrors';

export interface ForgotPasswordProps {
  api: Pick<ApiClient, 'requestPasswordReset'>;
  onBack: () => void;
}

export function ForgotPassword({ api, onBack }: ForgotPasswordProps) {
  const [email, setEmail] = useState('');
  const [sent, setSent] = useState<string | null>(null);
  const action = useAction();
  const { busy, error } = action;

  function onSubmit(event: FormEvent) {
    event.preventDefault();
    void action.run(() => api.requestPasswordReset(email), {
      text: (failure) => signUpErrorState(failure).line ?? 'Enter a valid email.',
      onSuccess: (answer) => setSent(typeof answer?.message === 'string' ? answer.message : ''),
    });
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
