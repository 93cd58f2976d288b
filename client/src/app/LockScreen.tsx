import { actionControl } from '../ui/actionControl';
import { useCallback, useEffect, useRef, useState } from 'react';
import { verifyWithBiometrics } from '../core/device/appLock';
import { LogoMark } from '../ui/LogoMark';
import { ErrorLine } from '../ui/ErrorLine';

export interface LockScreenProps {
  onUnlocked: () => void;
  onSignOut: () => void;
  verify?: () => Promise<boolean>;
}

export function LockScreen({ onUnlocked, onSignOut, verify = verifyWithBiometrics }: LockScreenProps) {
  // The first check runs as soon as the screen shows.
  const [checking, setChecking] = useState(true);
  const [failed, setFailed] = useState(false);
  const latest = useRef({ onUnlocked, verify });
  const shown = useRef(false);
  useEffect(() => {
    latest.current = { onUnlocked, verify };
  });

  const runCheck = useCallback(async () => {
    let ok: boolean;
    try {
      ok = await latest.current.verify();
    } catch {
      ok = false;
    }
    // A result that arrives after the screen has gone is ignored.
    if (!shown.current) return;
    setChecking(false);
    if (ok) latest.current.onUnlocked();
    else setFailed(true);
  }, []);

  useEffect(() => {
    shown.current = true;
    void runCheck();
    return () => {
      shown.current = false;
    };
  }, [runCheck]);

  function unlock() {
    setFailed(false);
    setChecking(true);
    void runCheck();
  }

  return (
    <main className="signin">
      <section className="signin-panel">
        <div className="signin-mark">
          <LogoMark size={44} />
        </div>
        <h1 className="wordmark">Quorvel</h1>
        <p className="signin-lede">Locked. Unlock with your face, fingerprint or passcode.</p>
        <ErrorLine text={failed ? 'That did not unlock it.' : null} />
        <button type="button" className="primary" {...actionControl(checking, checking)} onClick={unlock}>
          {checking ? 'Checking…' : 'Unlock'}
        </button>
        <button type="button" className="link" onClick={onSignOut}>
          Sign out instead
        </button>
      </section>
    </main>
  );
}
