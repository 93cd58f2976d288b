// The devices the account is signed in on, each but this one signed out from here, and the two
// sign-out buttons.
import { useCallback, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { formatDateTime } from '../ui/format/time';
import { SETTINGS_WORDS } from '../ui/format/settingsTexts';
import { useAction } from '../ui/useAction';
import { ErrorLine } from '../ui/ErrorLine';
import { useLastWord } from '../core/navigation/lastWord';
import { useLoad } from '../ui/useLoad';
import type { SignedInDevice } from '../core/api/records/account';

/** Said when "Sign out everywhere" signed this device out but the service did not confirm the rest. */
export const OTHERS_NOT_REACHED =
  'This device is signed out. The other devices could not be reached, so they stay signed in until they next check in.';

export function SignedInDevices({ api }: { api: ApiClient }) {
  const revoking = useAction(SETTINGS_WORDS);
  const [othersNotReached, setOthersNotReached] = useState(false);
  const lastWord = useLastWord();

  const load = useCallback(
    async (): Promise<SignedInDevice[]> => (await api.devices()).devices.filter((d) => !d.revokedAt),
    [api],
  );

  const loaded = useLoad(load, [load]);
  // A failed load leaves the list out.
  const devices = loaded.data;

  const revoke = (id: string) =>
    revoking.run(
      async () => {
        await api.revokeDevice(id);
        return load();
      },
      { onSuccess: loaded.set },
    );

  // Both doors clear the token whatever the service answers; the frame then shows the sign-in page.
  function signOut() {
    void api.signOut().catch(() => undefined);
  }

  async function signOutEverywhere() {
    lastWord.hold();
    try {
      await api.signOutEverywhere();
    } catch {
      // This device is signed out all the same; the others are not, and the user must know.
      setOthersNotReached(true);
      return;
    }
    lastWord.release();
  }

  if (othersNotReached) {
    return (
      <section className="section" aria-labelledby="devices-heading">
        <h2 id="devices-heading">Signed in</h2>
        <ErrorLine className="notice" text={OTHERS_NOT_REACHED} />
        <div className="actions">
          <button type="button" onClick={lastWord.release}>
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
      <ErrorLine text={revoking.error} />
      <div className="actions">
        <button type="button" className="secondary" onClick={signOut}>
          Sign out
        </button>
        <button type="button" className="secondary" onClick={() => void signOutEverywhere()}>
          Sign out everywhere
        </button>
      </div>
    </section>
  );
}
