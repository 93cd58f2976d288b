// Page module "opener": hands addresses to the system's own handler (browser, mail, telephone).
// Its click listener passes a link that opens a new window (target "_blank", or a click with
// Control or Shift held) to the system instead of a new window of the program.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.opener) return;
  const { invoke } = window.__shellBridgeInternals;

  const openUrl = (url, openWith) => invoke("plugin:opener|open_url", openWith === undefined ? { url } : { url, with: openWith });

  const HANDED_OVER = new Set(["http:", "https:", "mailto:", "tel:"]);

  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!link) return;
    const newWindow = link.target === "_blank" || event.ctrlKey || event.shiftKey;
    if (!newWindow) return;
    let address;
    try {
      address = new URL(link.href, location.href);
    } catch {
      return;
    }
    if (!HANDED_OVER.has(address.protocol)) return;
    event.preventDefault();
    openUrl(address.href).catch(() => {});
  });

  Object.defineProperty(bridge, "opener", { value: Object.freeze({ openUrl }), enumerable: true });
})();
