// The password section: a reset link mailed to the account's address, asked for at most once a visit.
import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { settingsErrorText } from './settingsTexts';
import { ErrorLine } from '../signin/SignInPanel';

export function PasswordReset({ api, email }: { api: ApiClient; email: string }) {
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  async function send() {
    setSending(true);
    setFailure(null);
    try {
      setSent((await api.requestPasswordReset(email)).message);
    } catch (error) {
      setFailure(settingsErrorText(error));
    } finally {
      setSending(false);
    }
  }

  return (
    <section className="section" aria-labelledby="password-heading">
      <h2 id="password-heading">Password</h2>
      <p className="section-note">
        {`We email ${email} a link to set a new one. Setting it signs you out everywhere, this device included.`}
      </p>
      {sent ? (
        <p className="notice" role="status">
          {sent}
        </p>
      ) : (
        <div className="actions">
          <button type="button" className="secondary" disabled={sending} onClick={() => void send()}>
            {sending ? 'Sending…' : 'Email me a reset link'}
          </button>
        </div>
      )}
      <ErrorLine text={failure} />
    </section>
  );
}
