// The platform's global page script: builds the page global `__shellBridge` with the platform's
// own page modules, and `__shellBridgeInternals` with the internal invoke function that every
// page module (and the client's own modules) call. It runs first, at document start, in the top
// frame. Calls leave the page as events on a private channel that our isolated script world
// forwards to native code; each carries this run's key.
(() => {
  "use strict";
  if (window.__shellBridge) return;

  const RUN_KEY = "{{run_key}}";
  const CALL_EVENT = "quorvel-bridge-call";
  const REPLY_EVENT = "quorvel-bridge-reply";
  // Taken now, before the page's scripts could replace them.
  const { CustomEvent, JSON, Map, Promise, Object: O } = window;
  const dispatch = window.dispatchEvent.bind(window);
  const listen = window.addEventListener.bind(window);

  // ---- core: the internal invoke -------------------------------------------------------------

  const pending = new Map();
  let nextCallId = 1;

  listen(REPLY_EVENT, (event) => {
    if (typeof event.detail !== "string") return;
    let reply;
    try {
      reply = JSON.parse(event.detail);
    } catch {
      return;
    }
    const call = pending.get(reply.id);
    if (!call) return;
    pending.delete(reply.id);
    if (reply.ok) call.resolve(reply.value);
    else call.reject(reply.error);
  });

  // Sends the bridge command `cmd` ("plugin:<plugin>|<command>") with `args`; resolves with its
  // answer or rejects with the error text. `options` is accepted for the page modules' sake.
  function invoke(cmd, args = {}, options = {}) {
    void options;
    return new Promise((resolve, reject) => {
      const id = nextCallId++;
      pending.set(id, { resolve, reject });
      let detail;
      try {
        detail = JSON.stringify({ id, key: RUN_KEY, cmd: String(cmd), args: args ?? {} });
      } catch (error) {
        pending.delete(id);
        reject(`arguments of ${cmd} cannot be sent: ${error}`);
        return;
      }
      dispatch(new CustomEvent(CALL_EVENT, { detail }));
    });
  }

  // ---- event: listeners live in the page; native code delivers through dispatchEvent -------

  const listeners = new Map(); // id -> { event, handler }

  async function listenEvent(event, handler) {
    const id = await invoke("plugin:event|listen", { event });
    listeners.set(id, { event, handler });
    return async () => {
      listeners.delete(id);
      await invoke("plugin:event|unlisten", { event, eventId: id });
    };
  }

  async function onceEvent(event, handler) {
    const stop = await listenEvent(event, (payload) => {
      stop();
      handler(payload);
    });
    return stop;
  }

  function dispatchEvent(message) {
    for (const [id, listener] of listeners) {
      if (listener.event === message.event) listener.handler({ event: message.event, id, payload: message.payload });
    }
  }

  const event = O.freeze({
    listen: listenEvent,
    once: onceEvent,
    emit: (name, payload) => invoke("plugin:event|emit", { event: name, payload }),
    emitTo: (target, name, payload) => invoke("plugin:event|emit_to", { target, event: name, payload }),
  });

  // ---- app ----------------------------------------------------------------------------------

  const app = O.freeze({
    getName: () => invoke("plugin:app|name"),
    getVersion: () => invoke("plugin:app|version"),
    getIdentifier: () => invoke("plugin:app|identifier"),
  });

  // ---- window and webview -------------------------------------------------------------------

  const WINDOW_LABEL = "main";

  function windowHandle(label) {
    const get = (command) => () => invoke(`plugin:window|${command}`, { label });
    return O.freeze({
      label,
      title: get("title"),
      isVisible: get("is_visible"),
      isFullscreen: get("is_fullscreen"),
      isMaximized: get("is_maximized"),
      isMinimized: get("is_minimized"),
      isDecorated: get("is_decorated"),
      innerSize: get("inner_size"),
      outerSize: get("outer_size"),
      innerPosition: get("inner_position"),
      outerPosition: get("outer_position"),
      scaleFactor: get("scale_factor"),
      listen: (name, handler) => listenEvent(name, handler),
      emit: (name, payload) => invoke("plugin:event|emit_to", { target: label, event: name, payload }),
    });
  }

  const window_ = O.freeze({
    getCurrentWindow: () => windowHandle(WINDOW_LABEL),
    getAllWindows: async () => (await invoke("plugin:window|get_all_windows")).map(windowHandle),
  });

  const webview = O.freeze({
    getAllWebviews: () => invoke("plugin:webview|get_all_webviews"),
  });

  const core = O.freeze({ invoke });

  O.defineProperty(window, "__shellBridgeInternals", {
    value: O.freeze({ invoke, dispatchEvent }),
    enumerable: false,
    configurable: false,
    writable: false,
  });

  // The plugin scripts that follow add their own members to this object.
  const bridge = { app, core, event, window: window_, webview };
  window.__shellBridge = bridge;
})();
