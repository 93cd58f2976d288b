// Closing the account: the service's check first, then the password, then the service's word.
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { Field } from '../ui/Field';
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

  const check = () =>
    action.run(() => api.deletionCheck(), {
      onSuccess: (answer) =>
        setStep(answer.allowed ? { kind: 'confirm' } : { kind: 'blocked', reason: answer.reason ?? '' }),
    });

  function remove(event: FormEvent) {
    event.preventDefault();
    lastWord.hold();
    void action.run(() => api.deleteAccount(password), {
      words: { offline: DELETION_OFFLINE_TEXT },
      onSuccess: (answer) => setStep({ kind: 'done', message: answer?.message ?? 'Your account is closed.' }),
      onFailure: () => lastWord.release(),
    });
  }

  return (
    <section className="section" aria-labelledby="delete-heading">
      <h2 id="delete-heading">Delete account</h2>
      {step.kind === 'idle' && (
        <>
          <p className="section-note">
            Removes your sign-in, your devices and your alerts. Records of jobs you took part in are kept for
            tax, accounting and dispute purposes, as the privacy policy says.
          </p>
          <div className="actions">
            <button type="button" className="danger" disabled={busy} onClick={() => void check()}>
              {busy ? 'Checking…' : 'Delete my account…'}
            </button>
          </div>
        </>
      )}
      {step.kind === 'blocked' && (
        <div className="panel">
          <p>{step.reason}</p>
          <button type="button" className="secondary" onClick={() => setStep({ kind: 'idle' })}>
            OK
          </button>
        </div>
      )}
      {step.kind === 'confirm' && (
        <form className="form" onSubmit={remove}>
          <p>This cannot be undone. Enter your password to close the account.</p>
          <Field label="Password">
            <input
              type="password"
              autoComplete="current-password"
              value={password}
              onChange={(e) => setPassword(e.target.value)}
            />
          </Field>
          <div className="actions">
            <button type="submit" className="danger" disabled={busy || password === ''}>
              {busy ? 'Deleting…' : 'Delete my account'}
            </button>
            <button type="button" className="secondary" onClick={() => setStep({ kind: 'idle' })}>
              Keep it
            </button>
          </div>
        </form>
      )}
      {step.kind === 'done' && (
        <div className="panel">
          <p role="status">{step.message}</p>
          <button type="button" onClick={lastWord.release}>
            Done
          </button>
        </div>
      )}
      <ErrorLine text={action.error} />
    </section>
  );
}
