// `window.__shellBridge`: the page global that the desktop shell installs. Its presence tells the
// client that it runs inside the shell; of what it carries, the client uses only the opener.
export interface ShellOpener {
  openUrl?: (url: string) => Promise<void>;
}

export interface ShellGlobal {
  opener?: ShellOpener;
}

declare global {
  interface Window {
    __shellBridge?: ShellGlobal;
  }
}

/** The shell's page global, or undefined outside the shell. */
export function shellGlobal(): ShellGlobal | undefined {
  return typeof window === 'undefined' ? undefined : window.__shellBridge;
}
