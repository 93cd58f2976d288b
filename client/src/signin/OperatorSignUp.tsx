import { useState } from 'react';
import { useErrorFocus, withoutErrors } from '../ui/useErrorFocus';
import type { ApiClient } from '../core/api/apiClient';
import { deviceLabelText } from '../core/device/platform';
import { Field } from '../ui/Field';
import { EmailField } from './EmailField';
import { SignInPanel } from './SignInPanel';
import { ErrorLine } from '../ui/ErrorLine';
import { SubmitButton } from '../ui/SubmitButton';
import { useFormSubmit } from './useFormSubmit';
import { TermsNotice } from './TermsNotice';
import { signUpErrorState, type FormErrorState } from './formErrors';
import { GENERIC_ERROR_TEXT } from '../core/api/apiError';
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
  const [errors, setErrors] = useState<FormErrorState>(NO_ERRORS);
  const { root: formRef, refused } = useErrorFocus<HTMLFormElement>();
  /** The field's setter that also takes its message away. */
  const typing = (field: string, setValue: (value: string) => void) => (value: string) => {
    setValue(value);
    setErrors((current) => {
      const fields = withoutErrors(current.fields, field);
      return fields === current.fields ? current : { ...current, fields };
    });
  };

  const { busy, onSubmit } = useFormSubmit(async () => {
    if (password.length < OPERATOR_PASSWORD_MIN) {
      setErrors({ fields: { password: PASSWORD_HINT }, line: null });
      refused();
      return;
    }
    setErrors(NO_ERRORS);
    try {
      await api.signUp(fullName, email, password, deviceLabelText());
      if (onDone() === false) setErrors({ fields: {}, line: GENERIC_ERROR_TEXT });
    } catch (failure) {
      setErrors(signUpErrorState(failure));
      refused();
    }
  });

  return (
    <SignInPanel
      eyebrow="Operators"
      heading="Join as a pilot or aircraft owner"
      lede="For aircraft operators and flight departments posting AOG jobs."
    >
      <form ref={formRef} className="signin-form" onSubmit={onSubmit} noValidate>
        <Field label="First and last name" error={errors.fields.fullName}>
          <input
            autoFocus
            autoComplete="name"
            value={fullName}
            onChange={(e) => typing('fullName', setFullName)(e.target.value)}
          />
        </Field>
        <EmailField value={email} onChange={typing('email', setEmail)} error={errors.fields.email} />
        <Field label="Password" hint={PASSWORD_HINT} error={errors.fields.password}>
          <input
            type="password"
            autoComplete="new-password"
            minLength={OPERATOR_PASSWORD_MIN}
            value={password}
            onChange={(e) => typing('password', setPassword)(e.target.value)}
          />
        </Field>
        <ErrorLine text={errors.line} />
        <TermsNotice api={api} action="Creating an account" />
        <SubmitButton busy={busy} busyLabel={'Creating account…'} label={'Create account'} />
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
