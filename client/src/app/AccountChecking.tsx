// The jobs tab while the account is not known yet: "Checking your account…", and when asking for
// it failed, the failure's line and a way to ask again (it also asks again by itself when the
// window gets the focus back or the connection returns).
import { actionControl } from '../ui/actionControl';
import { errorText } from '../core/api/apiError';
import type { AccountCheck } from '../core/navigation/frame';
import { ErrorLine } from '../ui/ErrorLine';

export const ACCOUNT_OFFLINE_TEXT = 'No connection. Your account needs one to load.';

export function AccountChecking({ check }: { check: AccountCheck }) {
  const failed = check.error !== null;
  return (
    <main className="shell with-tabs roomy" aria-busy={!failed}>
      <p className="lede">Checking your account…</p>
      {failed && (
        <>
          <ErrorLine text={errorText(check.error, { offline: ACCOUNT_OFFLINE_TEXT })} />
          <button
            type="button"
            className="secondary"
            {...actionControl(check.retrying, check.retrying)}
            onClick={check.retry}
          >
            {check.retrying ? 'Checking…' : 'Try again'}
          </button>
        </>
      )}
    </main>
  );
}
