// The password section: a reset link mailed to the account's address, asked for at most once a visit.
import { actionControl } from '../ui/actionControl';
import type { ApiClient } from '../core/api/apiClient';
import { SETTINGS_WORDS } from '../ui/format/settingsTexts';
import { useAction } from '../ui/useAction';
import { ErrorLine } from '../ui/ErrorLine';

export function PasswordReset({ api, email }: { api: ApiClient; email: string }) {
  const action = useAction(SETTINGS_WORDS);
  const sending = action.busy;
  const sent = action.done;

  const send = () =>
    action.run(() => api.requestPasswordReset(email), {
      onSuccess: (answer) => answer?.message ?? 'Check your email for the link.',
    });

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
          <button type="button" className="secondary" {...actionControl(sending)} onClick={() => void send()}>
            {sending ? 'Sending…' : 'Email me a reset link'}
          </button>
        </div>
      )}
      <ErrorLine text={action.error} />
    </section>
  );
}
