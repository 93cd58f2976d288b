// Where the client runs, as the desktop services need to know it.
import { shellPresent } from './bridge';

export type Platform = 'mac' | 'windows' | 'browser' | 'ios' | 'android';

export function currentPlatform(): Platform {
  if (!shellPresent()) return 'browser';
  const name = typeof navigator === 'undefined' ? '' : (navigator.platform ?? '');
  return name.toLowerCase().startsWith('mac') ? 'mac' : 'windows';
}

interface ShellOpener {
  openUrl(url: string): Promise<void>;
}

function shellOpener(): ShellOpener | null {
  const bridge = window.__shellBridge as { opener?: Partial<ShellOpener> } | undefined | null;
  const opener = bridge?.opener;
  return opener && typeof opener.openUrl === 'function' ? (opener as ShellOpener) : null;
}

/** Opens an address outside the client: the shell hands it to the system, a browser opens a window. */
export async function openExternal(url: string): Promise<void> {
  const opener = shellOpener();
  if (opener) {
    await opener.openUrl(url);
    return;
  }
  window.open(url, '_blank', 'noopener');
}
