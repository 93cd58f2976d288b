// The devices the account is signed in on, each but this one signed out from here, and the two
// sign-out buttons.
import { useCallback, useEffect, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { formatDateTime } from '../ui/format/time';
import { settingsErrorText } from './settingsTexts';
import { ErrorLine } from '../signin/SignInPanel';
import type { SignedInDevice } from '../core/api/records/account';

/** Said when "Sign out everywhere" signed this device out but the service did not confirm the rest. */
export const OTHERS_NOT_REACHED =
  'This device is signed out. The other devices could not be reached, so they stay signed in until they next check in.';

export function SignedInDevices({ api, onSignedOut }: { api: ApiClient; onSignedOut: () => void }) {
  const [devices, setDevices] = useState<SignedInDevice[] | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [othersNotReached, setOthersNotReached] = useState(false);

  const load = useCallback(
    async (): Promise<SignedInDevice[]> => (await api.devices()).devices.filter((d) => !d.revokedAt),
    [api],
  );

  useEffect(() => {
    let current = true;
    load().then(
      (list) => {
        if (current) setDevices(list);
      },
      () => undefined, // A failed load leaves the list out.
    );
    return () => {
      current = false;
    };
  }, [load]);

  async function revoke(id: string) {
    setFailure(null);
    try {
      await api.revokeDevice(id);
      setDevices(await load());
    } catch (error) {
      setFailure(settingsErrorText(error));
    }
  }

  async function signOut() {
    await api.signOut().catch(() => undefined);
    onSignedOut();
  }

  async function signOutEverywhere() {
    try {
      await api.signOutEverywhere();
    } catch {
      // This device is signed out all the same; the others are not, and the user must know.
      setOthersNotReached(true);
      return;
    }
    onSignedOut();
  }

  if (othersNotReached) {
    return (
      <section className="section" aria-labelledby="devices-heading">
        <h2 id="devices-heading">Signed in</h2>
        <p className="notice error" role="alert">
          {OTHERS_NOT_REACHED}
        </p>
        <div className="actions">
          <button type="button" onClick={onSignedOut}>
            OK
          </button>
        </div>
      </section>
    );
  }

  return (
    <section className="section" aria-labelledby="devices-heading">
      <h2 id="devices-heading">Signed in</h2>
      {devices && (
        <ul className="settings-list">
          {devices.map((device) => (
            <li key={device.id} className="settings-item">
              <span>
                {device.label}
                {device.current && <span className="muted"> · this device</span>}
                <br />
                <span className="meta">{`Last seen ${formatDateTime(device.lastSeenAt)}`}</span>
              </span>
              {!device.current && (
                <button type="button" className="link" onClick={() => void revoke(device.id)}>
                  Sign this device out
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
      <ErrorLine text={failure} />
      <div className="actions">
        <button type="button" className="secondary" onClick={() => void signOut()}>
          Sign out
        </button>
        <button type="button" className="secondary" onClick={() => void signOutEverywhere()}>
          Sign out everywhere
        </button>
      </div>
    </section>
  );
}
