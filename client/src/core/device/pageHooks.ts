// The page globals that the desktop shell calls, each by evaluating a guarded one-line script in
// the window: `__quorvelDesktopPoll` every 30 seconds, `__quorvelClosedToTray` when the window is
// closed to the tray. Without them the shell's scripts do nothing.
declare global {
  interface Window {
    __quorvelDesktopPoll?: () => void;
    __quorvelClosedToTray?: () => void;
  }
}

export interface PageHooks {
  poll: () => void;
  closedToTray: () => void;
}

/** Puts the hooks on the window; gives the function that takes them off again. */
export function installPageHooks(hooks: PageHooks): () => void {
  window.__quorvelDesktopPoll = hooks.poll;
  window.__quorvelClosedToTray = hooks.closedToTray;
  return () => {
    delete window.__quorvelDesktopPoll;
    delete window.__quorvelClosedToTray;
  };
}
