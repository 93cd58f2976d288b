// Closing the account: the service's check first, then the password, then the service's word.
import { OutcomeLine } from '../ui/OutcomeLine';
import { useRef, useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { Field } from '../ui/Field';
import { Dialog } from '../ui/Dialog';
import { SETTINGS_WORDS } from '../ui/format/settingsTexts';
import { useAction } from '../ui/useAction';
import { ErrorLine } from '../ui/ErrorLine';
import { useLastWord } from '../core/navigation/lastWord';

type Step =
  | { kind: 'idle' }
  | { kind: 'blocked'; reason: string }
  | { kind: 'confirm' }
  | { kind: 'done'; message: string };

export const DELETION_OFFLINE_TEXT = 'No connection. Your account has not been closed.';

export function DeleteAccountSection({ api }: { api: ApiClient }) {
  const [step, setStep] = useState<Step>({ kind: 'idle' });
  const action = useAction(SETTINGS_WORDS);
  const busy = action.busy;
  const [password, setPassword] = useState('');
  // The closed account's word stays on the page until Done.
  const lastWord = useLastWord();
  // OK on a refusal gives the focus back to the button, drawn again in the panel's place.
  const backToButton = useRef(false);
  const opener = (button: HTMLButtonElement | null) => {
    if (button && backToButton.current) {
      backToButton.current = false;
      button.focus();
    }
  };

  const check = () =>
    action.run(() => api.deletionCheck(), {
      onSuccess: (answer) => {
        if (answer.allowed) {
          setStep({ kind: 'confirm' });
          return null;
        }
        const reason = answer.reason ?? '';
        setStep({ kind: 'blocked', reason });
        return reason;
      },
    });

  function remove(event: FormEvent) {
    event.preventDefault();
    lastWord.hold();
    void action.run(() => api.deleteAccount(password), {
      words: { offline: DELETION_OFFLINE_TEXT },
      onSuccess: (answer) => {
        const message = answer?.message ?? 'Your account is closed.';
        setStep({ kind: 'done', message });
        return message;
      },
      onFailure: () => lastWord.release(),
    });
  }

  return (
    <section className="section" aria-labelledby="delete-heading">
      <h2 id="delete-heading">Delete account</h2>
      {/* The question opens over the button that asked it, which takes the focus back when it closes. */}
      {(step.kind === 'idle' || step.kind === 'confirm') && (
        <>
          <p className="section-note">
            Removes your sign-in, your devices and your alerts. Records of jobs you took part in are kept for
            tax, accounting and dispute purposes, as the privacy policy says.
          </p>
          <div className="actions">
            <button
              ref={opener}
              type="button"
              className="danger"
              {...action.control()}
              onClick={() => void check()}
            >
              {busy && step.kind === 'idle' ? 'Checking…' : 'Delete my account…'}
            </button>
          </div>
        </>
      )}
      {step.kind === 'blocked' && (
        <div className="panel">
          <OutcomeLine text={step.reason} id={action.outcomeId} />
          <button
            type="button"
            className="secondary"
            onClick={() => {
              backToButton.current = true;
              setStep({ kind: 'idle' });
            }}
          >
            OK
          </button>
        </div>
      )}
      {step.kind === 'confirm' && (
        <Dialog
          label="Delete account"
          describedBy="delete-warning"
          onClose={() => {
            if (!busy) setStep({ kind: 'idle' });
          }}
        >
          <form className="form" onSubmit={remove}>
            <p id="delete-warning">This cannot be undone. Enter your password to close the account.</p>
            <Field label="Password">
              <input
                type="password"
                autoComplete="current-password"
                value={password}
                onChange={(e) => setPassword(e.target.value)}
              />
            </Field>
            <div className="actions">
              <button type="submit" className="danger" disabled={password === ''} {...action.control()}>
                {busy ? 'Deleting…' : 'Delete my account'}
              </button>
              <button
                type="button"
                className="secondary"
                {...action.control('keep')}
                onClick={() => setStep({ kind: 'idle' })}
              >
                Keep it
              </button>
            </div>
            <ErrorLine text={action.error} />
          </form>
        </Dialog>
      )}
      {step.kind === 'done' && (
        <div className="panel">
          <OutcomeLine text={step.message} id={action.outcomeId} />
          <button type="button" onClick={lastWord.release}>
            Done
          </button>
        </div>
      )}
      {step.kind !== 'confirm' && <ErrorLine text={action.error} />}
    </section>
  );
}
