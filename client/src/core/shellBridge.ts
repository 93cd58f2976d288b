// The page global that the desktop shell installs; its presence tells the client it runs inside
// the shell. The client uses only the opener of it.
export interface ShellOpener {
  openUrl?: (url: string) => Promise<void>;
}

export interface ShellBridge {
  opener?: ShellOpener;
}

declare global {
  interface Window {
    __shellBridge?: ShellBridge;
  }
}

export function shellBridge(): ShellBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__shellBridge;
}
