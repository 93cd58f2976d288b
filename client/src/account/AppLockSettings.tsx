// The phone's app lock: on with a face or fingerprint check first, off at once.
import { useState } from 'react';
import { biometryKindName, isAppLockOn, setAppLock, verifyWithBiometrics } from '../core/device/appLock';
import { useLoad } from '../ui/useLoad';
import { ErrorLine } from '../ui/ErrorLine';

export function AppLockSettings() {
  const probe = useLoad(() => biometryKindName(), []);
  // The name of the phone's check; null when it has none (or could not say), undefined until known.
  const kind = probe.status === 'failed' ? null : probe.status === 'loaded' ? probe.data : undefined;
  const [on, setOn] = useState(isAppLockOn);
  const [failed, setFailed] = useState(false);

  if (kind === undefined) return null;

  async function turnOn(): Promise<void> {
    setFailed(false);
    if (await verifyWithBiometrics().catch(() => false)) {
      setAppLock(true);
      setOn(true);
    } else setFailed(true);
  }

  return (
    <section className="section" aria-labelledby="app-lock-heading">
      <h2 id="app-lock-heading">App lock</h2>
      {kind === null ? (
        <p className="section-note">
          This phone has no Face ID or fingerprint set up. Add one in the phone&apos;s settings to lock the
          app with it.
        </p>
      ) : (
        <>
          <p className="section-note">
            {`${on ? 'On' : 'Off'}. Asks for ${kind === 'fingerprint' ? 'your fingerprint' : kind} when the app opens, and again after five minutes away. Your passcode works too.`}
          </p>
          <div className="actions">
            {on ? (
              <button
                type="button"
                className="secondary"
                onClick={() => {
                  setAppLock(false);
                  setOn(false);
                }}
              >
                Turn off
              </button>
            ) : (
              <button type="button" className="secondary" onClick={() => void turnOn()}>
                {`Lock with ${kind}`}
              </button>
            )}
          </div>
          <ErrorLine text={failed ? 'That did not work, so the lock is still off.' : null} />
        </>
      )}
    </section>
  );
}
