// The menu's notice while the account's e-mail address is unconfirmed, with a resend button.
import { actionControl } from '../ui/actionControl';
import type { ApiClient } from '../core/api/apiClient';
import { useAction } from '../ui/useAction';
import type { Me } from '../core/api/records/account';

export function ConfirmEmailNotice({ api, me }: { api: ApiClient; me: Me }) {
  const sending = useAction({ fallback: 'Could not send it. Try again in a minute.' });
  // The service's word after a send, or why it failed.
  const line = sending.error ?? sending.done;

  const resend = () =>
    sending.run(() => api.resendEmailConfirmation(), {
      onSuccess: (answer) => answer?.message,
    });

  return (
    <section className="notice settings-confirm" aria-labelledby="confirm-email-heading">
      <h2 id="confirm-email-heading">Confirm your email</h2>
      <p>
        {`We sent a link to ${me.user.email}. `}
        {me.mechanic
          ? 'Open it to confirm the address we use for your account.'
          : 'Until you open it, any job you post is saved but not sent to mechanics.'}
      </p>
      <button
        type="button"
        className="secondary"
        {...actionControl(sending.busy)}
        onClick={() => void resend()}
      >
        {sending.busy ? 'Sending…' : 'Send the link again'}
      </button>
      {line && (
        <p className="meta" role="status">
          {line}
        </p>
      )}
    </section>
  );
}
