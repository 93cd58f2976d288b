// Page module "window state": the window-state plugin's page calls. The program saves and
// restores the window's state natively; these calls exist for pages that ask for it and answer
// whatever the permission table decides.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.windowState) return;
  const { invoke } = window.__shellBridgeInternals;

  const StateFlags = Object.freeze({
    SIZE: 1,
    POSITION: 2,
    MAXIMIZED: 4,
    VISIBLE: 8,
    DECORATIONS: 16,
    FULLSCREEN: 32,
    ALL: 63,
  });

  Object.defineProperty(bridge, "windowState", {
    value: Object.freeze({
      StateFlags,
      filename: () => invoke("plugin:window-state|filename"),
      saveWindowState: (flags = StateFlags.ALL) => invoke("plugin:window-state|save_window_state", { flags }),
      restoreStateCurrent: (flags = StateFlags.ALL) =>
        invoke("plugin:window-state|restore_state", { label: "main", flags }),
    }),
    enumerable: true,
  });
})();
