// Runs in the bridge's isolated script world of the top frame, at document start. The page's own
// scripts cannot see this world; the only way in is the private event channel below, which only
// the top frame's document can use: frames of other origins cannot dispatch events on this
// window. Each call goes to native code as text; native code checks the run's key, the page's
// origin and the permission table before anything runs.
(() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.quorvelBridge;
  if (!handler) return;

  const CALL_EVENT = "quorvel-bridge-call";
  const REPLY_EVENT = "quorvel-bridge-reply";
  const post = handler.postMessage.bind(handler);

  function answer(id, outcome) {
    window.dispatchEvent(new CustomEvent(REPLY_EVENT, { detail: JSON.stringify({ id, ...outcome }) }));
  }

  window.addEventListener(CALL_EVENT, (event) => {
    if (typeof event.detail !== "string") return;
    let call;
    try {
      call = JSON.parse(event.detail);
    } catch {
      return;
    }
    if (!call || typeof call.id !== "number") return;
    const message = JSON.stringify({ key: call.key, cmd: call.cmd, args: call.args, url: location.href });
    post(message).then(
      (value) => answer(call.id, { ok: true, value: typeof value === "string" ? JSON.parse(value) : null }),
      (error) => answer(call.id, { ok: false, error: error && error.message !== undefined ? error.message : String(error) }),
    );
  });
})();
