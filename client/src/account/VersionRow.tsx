// The app's version at the foot of the menu; in the desktop shell, a check for a newer one.
import { actionControl } from '../ui/actionControl';
import { useState } from 'react';
import { currentPlatform } from '../core/device/platform';
import { checkForUpdatesNow } from '../core/updates/updateChecker';
import type { UpdateState } from '../core/updates/updateState';
import { appVersion, updateCheckText } from '../ui/format/settingsTexts';

const STORES: Partial<Record<string, string>> = { ios: 'the App Store', android: 'Google Play' };

export function VersionRow() {
  const [state, setState] = useState<UpdateState>({ kind: 'idle' });
  const version = appVersion();
  const platform = currentPlatform();
  if (!version || platform === 'browser') return null;
  const store = STORES[platform];
  const inShell = platform === 'mac' || platform === 'windows';
  const checking = state.kind === 'checking';
  const result = checking ? null : updateCheckText(state);

  async function check() {
    setState({ kind: 'checking' });
    setState(await checkForUpdatesNow().catch((): UpdateState => ({ kind: 'failed' })));
  }

  return (
    <section className="settings-version" aria-labelledby="version-heading">
      <h2 id="version-heading" className="visually-hidden">
        App version
      </h2>
      <p>
        Quorvel <strong>{version}</strong>
        {store && (
          <>
            {' · Updates come from '}
            {store}.
          </>
        )}
      </p>
      {inShell && (
        <button
          type="button"
          className="secondary"
          {...actionControl(checking, checking)}
          onClick={() => void check()}
        >
          {checking ? 'Checking…' : 'Check for updates'}
        </button>
      )}
      {result && (
        <p className="meta" role="status">
          {result}
        </p>
      )}
    </section>
  );
}
