// Page module "process": restart (and exit) of the program through the process plugin.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.process) return;
  const { invoke } = window.__shellBridgeInternals;

  Object.defineProperty(bridge, "process", {
    value: Object.freeze({
      restart: () => invoke("plugin:process|restart"),
      exit: (code = 0) => invoke("plugin:process|exit", { code }),
    }),
    enumerable: true,
  });
})();
