import { useState, type ReactNode } from 'react';
import { useErrorFocus, withoutErrors } from '../ui/useErrorFocus';
import type { ApiClient } from '../core/api/apiClient';
import type { MechanicApplicationFields } from '../core/api/records/account';
import { deviceLabelText } from '../core/device/platform';
import { ChoiceRow, Field, FieldError } from '../ui/Field';
import { AirportInput } from '../ui/jobs/AirportInput';
import { EmailField } from './EmailField';
import { SignInPanel } from './SignInPanel';
import { ErrorLine } from '../ui/ErrorLine';
import { SubmitButton } from '../ui/SubmitButton';
import { useFormSubmit } from './useFormSubmit';
import { TermsNotice } from './TermsNotice';
import { GENERIC_ERROR_TEXT } from '../core/api/apiError';
import { signUpErrorState, type FormErrorState } from './formErrors';
import {
  APPLICATION_RATINGS,
  CERTIFICATE_NUMBER_HINT,
  PASSWORD_HINT,
  SERVICE_RADIUS_CHOICES,
  hasRating,
  iaValidityHint,
  withRating,
} from './texts';

/** The application's state is its fields as typed. */
export type MechanicApplicationForm = MechanicApplicationFields;

export const EMPTY_APPLICATION: MechanicApplicationForm = {
  fullName: '',
  phone: '',
  email: '',
  password: '',
  certificateNumber: '',
  ratings: 'Airframe, Powerplant',
  homeBaseAirport: '',
  serviceRadius: '100 miles',
  yearsExperience: '',
  isIA: false,
  iaExpiresAt: '',
  insuranceCarrier: '',
  insurancePolicyNumber: '',
  insuranceExpiresAt: '',
  insuranceNotes: '',
};

export interface MechanicApplicationProps {
  api: Pick<ApiClient, 'applyAsMechanic' | 'searchAirports' | 'siteOrigin'>;
  /** Returns false when the sign-in left no token behind; the page then reports a failure. */
  onDone: () => boolean | void;
  onBack: () => void;
  /** The earnings explainer link, shown under the lead line. */
  earningsLink?: ReactNode;
}

const NO_ERRORS: FormErrorState = { fields: {}, line: null };

type SetField = <K extends keyof MechanicApplicationForm>(key: K, value: MechanicApplicationForm[K]) => void;

/** The application's fields, what the service refused of them, and its sending. */
function useMechanicApplication(api: MechanicApplicationProps['api']) {
  const [form, setForm] = useState<MechanicApplicationForm>(EMPTY_APPLICATION);
  const [errors, setErrors] = useState<FormErrorState>(NO_ERRORS);
  const [applied, setApplied] = useState(false);
  const { root: formRef, refused } = useErrorFocus<HTMLFormElement>();
  const set: SetField = (key, value) => {
    setForm((current) => ({ ...current, [key]: value }));
    // A field's message goes as soon as the field changes.
    setErrors((current) => {
      const fields = withoutErrors(current.fields, key);
      return fields === current.fields ? current : { ...current, fields };
    });
  };

  const { busy, onSubmit } = useFormSubmit(async () => {
    setErrors(NO_ERRORS);
    try {
      await api.applyAsMechanic({ ...form }, deviceLabelText());
      setApplied(true);
    } catch (failure) {
      const state = signUpErrorState(failure);
      const anyField = Object.keys(state.fields).length > 0;
      setErrors({
        fields: state.fields,
        line: state.line ?? (anyField ? 'Please fix the highlighted fields.' : null),
      });
      refused();
    }
  });
  return { form, set, errors, applied, formRef, busy, onSubmit };
}

export function MechanicApplication({ api, onDone, onBack, earningsLink }: MechanicApplicationProps) {
  const { form, set, errors, applied, formRef, busy, onSubmit } = useMechanicApplication(api);
  if (applied) return <ApplicationThanks fullName={form.fullName} onDone={onDone} />;
  const err = (key: keyof MechanicApplicationForm) => errors.fields[key];
  return (
    <SignInPanel
      eyebrow="Mechanics"
      heading="Join as a mechanic"
      lede="Sign up to take AOG jobs. Dispatch reviews every profile by hand before it goes live."
    >
      {earningsLink}
      <form ref={formRef} className="signin-form" onSubmit={onSubmit} noValidate>
        <AccountFields form={form} set={set} err={err} />
        <CertificateFields form={form} set={set} err={err} />
        <WorkFields api={api} form={form} set={set} err={err} />
        <ErrorLine text={errors.line} />
        <TermsNotice api={api} action="Applying" />
        <SubmitButton busy={busy} busyLabel={'Submitting…'} label={'Submit application'} />
      </form>
      <p className="signin-switch">
        <button type="button" className="link" onClick={onBack}>
          Back
        </button>
      </p>
    </SignInPanel>
  );
}

function ApplicationThanks({
  fullName,
  onDone,
}: {
  fullName: string;
  onDone: MechanicApplicationProps['onDone'];
}) {
  const [continueFailed, setContinueFailed] = useState(false);
  return (
    <SignInPanel
      eyebrow="Mechanics"
      heading={`Thanks, ${fullName}.`}
      lede="Dispatch reviews every profile by hand before it goes live. We'll be in touch by phone or email once you're approved. Have your certificate to hand; we may ask to see it."
    >
      <ErrorLine text={continueFailed ? GENERIC_ERROR_TEXT : null} />
      <button type="button" className="primary" onClick={() => setContinueFailed(onDone() === false)}>
        Continue
      </button>
    </SignInPanel>
  );
}

interface SectionProps {
  form: MechanicApplicationForm;
  set: SetField;
  err: (key: keyof MechanicApplicationForm) => string | undefined;
}

/** Who the mechanic is and the login the application creates. */
function AccountFields({ form, set, err }: SectionProps) {
  return (
    <>
      <Field label="First and last name" hint="As on your FAA certificate." error={err('fullName')}>
        <input
          autoFocus
          autoComplete="name"
          value={form.fullName}
          onChange={(e) => set('fullName', e.target.value)}
        />
      </Field>
      <Field label="Phone" error={err('phone')}>
        <input
          type="tel"
          inputMode="tel"
          autoComplete="tel"
          value={form.phone}
          onChange={(e) => set('phone', e.target.value)}
        />
      </Field>
      <EmailField value={form.email} onChange={(email) => set('email', email)} error={err('email')} />
      <Field label="Password" hint={`${PASSWORD_HINT} This creates your login.`} error={err('password')}>
        <input
          type="password"
          autoComplete="new-password"
          value={form.password}
          onChange={(e) => set('password', e.target.value)}
        />
      </Field>
    </>
  );
}

/** The certificate, the IA and the ratings. */
function CertificateFields({ form, set, err }: SectionProps) {
  return (
    <>
      <Field label="A&P certificate number" hint={CERTIFICATE_NUMBER_HINT} error={err('certificateNumber')}>
        <input
          autoComplete="off"
          value={form.certificateNumber}
          onChange={(e) => set('certificateNumber', e.target.value)}
        />
      </Field>
      <ChoiceRow className="check">
        <input type="checkbox" checked={form.isIA} onChange={(e) => set('isIA', e.target.checked)} />I also
        hold an Inspection Authorization (IA)
      </ChoiceRow>
      {form.isIA && <p className="field-note">{iaValidityHint()}</p>}
      <fieldset className="checks" aria-describedby={err('ratings') ? 'ratings-error' : undefined}>
        <legend>Ratings</legend>
        {APPLICATION_RATINGS.map((rating) => (
          <ChoiceRow key={rating} className="check">
            <input
              type="checkbox"
              checked={hasRating(form.ratings, rating)}
              onChange={(e) => set('ratings', withRating(form.ratings, rating, e.target.checked))}
            />
            {rating}
          </ChoiceRow>
        ))}
        {err('ratings') && <FieldError id="ratings-error">{err('ratings')}</FieldError>}
      </fieldset>
    </>
  );
}

/** Where the mechanic works from, how far they travel and how long they have worked. */
function WorkFields({ api, form, set, err }: SectionProps & { api: MechanicApplicationProps['api'] }) {
  return (
    <>
      <Field label="Home base airport" error={err('homeBaseAirport')}>
        <AirportInput
          api={api}
          value={form.homeBaseAirport}
          onChange={(text) => set('homeBaseAirport', text)}
        />
      </Field>
      <Field label="How far will you travel for a job?" error={err('serviceRadius')}>
        <select value={form.serviceRadius} onChange={(e) => set('serviceRadius', e.target.value)}>
          {SERVICE_RADIUS_CHOICES.map((miles) => (
            <option key={miles} value={`${miles} miles`}>
              {miles} miles
            </option>
          ))}
        </select>
      </Field>
      <Field label="Years of experience" error={err('yearsExperience')}>
        <input
          type="number"
          min={0}
          inputMode="numeric"
          value={form.yearsExperience}
          onChange={(e) => set('yearsExperience', e.target.value)}
        />
      </Field>
    </>
  );
}
