import { vi } from 'vitest';
import type { ShellGlobal } from '../src/core/device/shellGlobal';

/**
 * Installs a stand-in for the page global that the desktop shell installs (`__shellBridge`); gives
 * the opener's spy and a remover.
 */
export function installShellGlobal(
  options: { withOpener?: boolean; refuse?: (url: string) => boolean } = {},
) {
  const openUrl = vi.fn(async (url: string) => {
    if (options.refuse?.(url)) throw new Error(`Not allowed to open ${url}`);
  });
  const installed: ShellGlobal = options.withOpener === false ? {} : { opener: { openUrl } };
  window.__shellBridge = installed;
  return {
    openUrl,
    remove: () => {
      delete window.__shellBridge;
    },
  };
}

/** The shell's opener grant: https, mailto and tel only. */
export function refusedByOpenerGrant(url: string): boolean {
  return !/^(https:|mailto:|tel:)/.test(url);
}

/** Sets the browser's platform string for the rest of the test. */
export function setNavigatorPlatform(value: string): () => void {
  const spy = vi.spyOn(window.navigator, 'platform', 'get').mockReturnValue(value);
  return () => spy.mockRestore();
}
