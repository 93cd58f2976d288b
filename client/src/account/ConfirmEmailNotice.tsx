// The menu's notice while the account's e-mail address is unconfirmed, with a resend button.
import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { apiMessageOr } from './settingsTexts';

export function ConfirmEmailNotice({ api, me }: { api: ApiClient; me: Me }) {
  const [sending, setSending] = useState(false);
  const [line, setLine] = useState<string | null>(null);

  async function resend() {
    setSending(true);
    try {
      setLine((await api.resendEmailConfirmation()).message);
    } catch (error) {
      setLine(apiMessageOr(error, 'Could not send it. Try again in a minute.'));
    } finally {
      setSending(false);
    }
  }

  return (
    <section className="notice settings-confirm" aria-labelledby="confirm-email-heading">
      <h2 id="confirm-email-heading">Confirm your email</h2>
      <p>
        {`We sent a link to ${me.user.email}. `}
        {me.mechanic
          ? 'Open it to confirm the address we use for your account.'
          : 'Until you open it, any job you post is saved but not sent to mechanics.'}
      </p>
      <button type="button" className="secondary" disabled={sending} onClick={() => void resend()}>
        {sending ? 'Sending…' : 'Send the link again'}
      </button>
      {line && (
        <p className="meta" role="status">
          {line}
        </p>
      )}
    </section>
  );
}
