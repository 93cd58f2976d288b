// Two-step sign-in: set up with an authenticator app, turned on with its first code, recovery
// codes renewed and the whole turned off, each with a code from the app.
import { actionControl, readyControl } from '../ui/actionControl';
import { MissingNote } from '../ui/MissingNote';
import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { isPhone } from '../core/device/platform';
import { pageLocation } from '../core/device/pageLocation';
import { Field } from '../ui/Field';
import { useLoad } from '../ui/useLoad';
import { otpauthAddress } from '../core/device/safeAddresses';
import { useAction } from '../ui/useAction';
import { ErrorLine } from '../ui/ErrorLine';

type TwoStepAction = 'start' | 'confirm' | 'cancel' | 'regenerate' | 'disable';

const DONE_TEXT: Partial<Record<TwoStepAction, string>> = {
  confirm: 'Two-step sign-in is on.',
  disable: 'Two-step sign-in is off.',
};

export function TwoStepSettings({ api }: { api: ApiClient }) {
  // Without an answer the section stays out.
  const { data: state, set: setState } = useLoad(async () => await api.twoStep(), [api]);
  const [code, setCode] = useState('');
  const action = useAction({ fallback: 'That did not work. Try again.' });
  const busy = action.busy;
  const [recoveryCodes, setRecoveryCodes] = useState<string[] | null>(null);

  if (!state) return null;
  const typed = code.trim();

  const run = (name: TwoStepAction) =>
    action.run(() => api.twoStepAction(name, typed || undefined), {
      onSuccess: (answer) => {
        setState(answer);
        setCode('');
        if (answer.backupCodes?.length) setRecoveryCodes(answer.backupCodes);
        return DONE_TEXT[name];
      },
    });

  const codeMissing = typed ? null : 'Enter the code from your authenticator app first.';
  const codeField = (
    <Field label="Code from your authenticator app">
      <input
        type="text"
        inputMode="numeric"
        autoComplete="one-time-code"
        value={code}
        onChange={(e) => setCode(e.target.value)}
      />
    </Field>
  );
  const phoneLink = state.setup && isPhone() ? otpauthAddress(state.setup.uri) : null;

  return (
    <section className="section" aria-labelledby="two-step-heading">
      <h2 id="two-step-heading">Two-step sign-in</h2>
      <p className="section-note">
        {`${state.enabled ? 'On.' : 'Off.'} A six-digit code from your phone, on top of your password.${
          state.required ? ' Required for dispatch accounts.' : ' Optional, and recommended.'
        }`}
      </p>
      {state.enabled ? (
        <>
          <p>{`${state.backupCodesRemaining} recovery codes left.`}</p>
          {codeField}
          <div className="actions">
            <button
              type="button"
              className="secondary"
              {...readyControl(codeMissing, 'two-step-missing', busy)}
              onClick={() => void run('regenerate')}
            >
              New recovery codes
            </button>
            <button
              type="button"
              className="secondary"
              {...readyControl(codeMissing, 'two-step-missing', busy)}
              onClick={() => void run('disable')}
            >
              Turn it off
            </button>
          </div>
          <MissingNote id="two-step-missing" text={codeMissing} />
        </>
      ) : state.setup ? (
        <>
          <p>
            Open an authenticator app (Google Authenticator, Microsoft Authenticator, 1Password or Authy), add
            an account, and enter this key:
          </p>
          <p className="settings-key">{state.setup.key}</p>
          {phoneLink && (
            <p>
              <button type="button" className="link" onClick={() => pageLocation.assign(phoneLink)}>
                Add it to the authenticator on this phone
              </button>
            </p>
          )}
          {codeField}
          <div className="actions">
            <button
              type="button"
              {...readyControl(codeMissing, 'two-step-missing', busy)}
              onClick={() => void run('confirm')}
            >
              Turn it on
            </button>
            <button
              type="button"
              className="secondary"
              {...actionControl(busy)}
              onClick={() => void run('cancel')}
            >
              Cancel
            </button>
          </div>
          <MissingNote id="two-step-missing" text={codeMissing} />
        </>
      ) : (
        <div className="actions">
          <button type="button" {...actionControl(busy)} onClick={() => void run('start')}>
            {busy ? 'Starting…' : 'Set up two-step sign-in'}
          </button>
        </div>
      )}
      {recoveryCodes && (
        <div className="notice" role="status">
          <p className="settings-line">
            Recovery codes: each works once if you lose your phone. Write them down now; they will not be
            shown again.
          </p>
          <p className="settings-key">{recoveryCodes.join('  ')}</p>
        </div>
      )}
      {action.done && (
        <p className="settings-line" role="status">
          {action.done}
        </p>
      )}
      <ErrorLine text={action.error} />
    </section>
  );
}
