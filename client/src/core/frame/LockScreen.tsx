import { useEffect, useRef, useState } from 'react';
import { verifyWithBiometrics } from '../appLock';
import { LogoMark } from '../../ui/LogoMark';

export interface LockScreenProps {
  onUnlocked: () => void;
  onSignOut: () => void;
  verify?: () => Promise<boolean>;
}

export function LockScreen({ onUnlocked, onSignOut, verify = verifyWithBiometrics }: LockScreenProps) {
  const [checking, setChecking] = useState(false);
  const [failed, setFailed] = useState(false);
  const mounted = useRef(true);
  const callbacks = useRef({ onUnlocked, verify });
  callbacks.current = { onUnlocked, verify };

  async function check() {
    setFailed(false);
    setChecking(true);
    let ok = false;
    try {
      ok = await callbacks.current.verify();
    } catch {
      ok = false;
    }
    if (!mounted.current) return;
    setChecking(false);
    if (ok) callbacks.current.onUnlocked();
    else setFailed(true);
  }

  useEffect(() => {
    mounted.current = true;
    void check();
    return () => {
      mounted.current = false;
    };
    // Runs once as the screen shows.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <main className="signin">
      <section className="signin-panel">
        <div className="signin-mark">
          <LogoMark size={44} />
        </div>
        <h1 className="wordmark">Quorvel</h1>
        <p className="signin-lede">Locked. Unlock with your face, fingerprint or passcode.</p>
        {failed && (
          <p className="error" role="alert">
            That did not unlock it.
          </p>
        )}
        <button type="button" className="primary" disabled={checking} onClick={() => void check()}>
          {checking ? 'Checking…' : 'Unlock'}
        </button>
        <button type="button" className="link" onClick={onSignOut}>
          Sign out instead
        </button>
      </section>
    </main>
  );
}
