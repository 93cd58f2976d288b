import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { deviceLabelText } from '../core/device/platform';
import { Field } from '../ui/Field';
import { LogoMark } from '../ui/LogoMark';
import { EmailField } from './EmailField';
import { SignInPanel } from './SignInPanel';
import { ErrorLine } from '../ui/ErrorLine';
import { SubmitButton } from '../ui/SubmitButton';
import { useAction } from '../ui/useAction';
import { GENERIC_ERROR_TEXT } from '../core/api/apiError';

export interface SignInScreenProps {
  api: Pick<ApiClient, 'signIn' | 'completeMfa'>;
  /** Returns false when the sign-in left no token behind; the page then reports a failure. */
  onSignedIn: () => boolean | void;
  onSignUp: () => void;
  onApply: () => void;
  onForgot: () => void;
  /** A line above the form saying why the page shows (the session ended); it takes the focus. */
  notice?: string | null;
}

const OFFLINE = 'No connection. Signing in needs one.';

export function SignInScreen({
  api,
  onSignedIn,
  onSignUp,
  onApply,
  onForgot,
  notice = null,
}: SignInScreenProps) {
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [code, setCode] = useState('');
  const [challenge, setChallenge] = useState<string | null>(null);
  const action = useAction({ offline: OFFLINE });
  const { busy, error } = action;

  function onSubmit(event: FormEvent) {
    event.preventDefault();
    void action.run(async () => {
      if (challenge !== null) {
        await api.completeMfa(challenge, code, deviceLabelText());
        if (onSignedIn() === false) action.fail(GENERIC_ERROR_TEXT);
        return;
      }
      const answer = await api.signIn(email, password, deviceLabelText());
      if (answer?.mfaRequired && typeof answer.challengeToken === 'string' && answer.challengeToken) {
        setChallenge(answer.challengeToken);
      } else if (onSignedIn() === false) {
        action.fail(GENERIC_ERROR_TEXT);
      }
    });
  }

  const codeStep = challenge !== null;
  return (
    <SignInPanel
      eyebrow={codeStep ? 'Verify' : 'Sign in'}
      heading="Quorvel"
      lede="Get a certificated A&P mechanic to a grounded aircraft."
      mark={
        <div className="signin-mark">
          <LogoMark size={44} />
        </div>
      }
    >
      {/* A plain line in the region, so the focus put on it reads its words. */}
      <div role="status">
        {notice && (
          <p className="banner-offline signin-notice" data-screen-start>
            {notice}
          </p>
        )}
      </div>
      <form className="signin-form" onSubmit={onSubmit} noValidate>
        {codeStep ? (
          <>
            <p className="lede">Enter the code from your authenticator app.</p>
            <Field label="Authentication code">
              <input
                key="code"
                autoFocus
                inputMode="numeric"
                autoComplete="one-time-code"
                placeholder="123456"
                value={code}
                onChange={(e) => setCode(e.target.value)}
              />
            </Field>
          </>
        ) : (
          <>
            <EmailField autoFocus value={email} onChange={setEmail} />
            <Field label="Password">
              <input
                type="password"
                autoComplete="current-password"
                placeholder="Password"
                value={password}
                onChange={(e) => setPassword(e.target.value)}
              />
            </Field>
          </>
        )}
        <ErrorLine text={error} />
        <SubmitButton busy={busy} busyLabel={'Signing in…'} label={codeStep ? 'Verify' : 'Sign in'} />
      </form>
      {!codeStep && (
        <>
          <p className="signin-switch">
            <button type="button" className="link" onClick={onForgot}>
              Forgot your password?
            </button>
          </p>
          <p className="signin-switch">
            New here?{' '}
            <button type="button" className="link" onClick={onSignUp}>
              Join as a pilot or aircraft owner
            </button>
          </p>
          <p className="signin-switch">
            A mechanic?{' '}
            <button type="button" className="link" onClick={onApply}>
              Join as a mechanic
            </button>
          </p>
        </>
      )}
    </SignInPanel>
  );
}
