// Page module "notification": desktop notifications through the notification plugin, and a
// `Notification` in place of the page's own, so that web code written against the standard
// interface shows its notices through the plugin.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.notification) return;
  const { invoke } = window.__shellBridgeInternals;

  // "default" until the plugin has answered; then "granted" or "denied".
  let permission = "default";

  async function isPermissionGranted() {
    const granted = await invoke("plugin:notification|is_permission_granted");
    if (granted === true) permission = "granted";
    return granted === true;
  }

  async function requestPermission() {
    const answer = await invoke("plugin:notification|request_permission");
    permission = answer === "granted" || answer === "denied" ? answer : "default";
    return permission;
  }

  // `options`: a title, or { title, body, icon }.
  function sendNotification(options) {
    const notice = typeof options === "string" ? { title: options } : { ...options };
    return invoke("plugin:notification|notify", { options: notice });
  }

  class ShellNotification extends EventTarget {
    constructor(title, options = {}) {
      super();
      if (arguments.length === 0) throw new TypeError("Notification needs a title");
      this.title = String(title);
      this.body = options.body === undefined ? "" : String(options.body);
      this.icon = options.icon === undefined ? "" : String(options.icon);
      this.tag = options.tag === undefined ? "" : String(options.tag);
      this.onclick = this.onshow = this.onerror = this.onclose = null;
      sendNotification({ title: this.title, body: this.body, icon: this.icon || undefined }).then(
        () => this.#fire("show"),
        () => this.#fire("error"),
      );
    }

    #fire(type) {
      const event = new Event(type);
      const handler = this[`on${type}`];
      if (typeof handler === "function") handler.call(this, event);
      this.dispatchEvent(event);
    }

    close() {}

    static get permission() {
      return permission;
    }

    // Both the promise form and the old callback form.
    static requestPermission(callback) {
      const answer = requestPermission();
      if (typeof callback === "function") answer.then(callback, () => callback(permission));
      return answer;
    }
  }

  Object.defineProperty(window, "Notification", { value: ShellNotification, configurable: true, writable: true });
  Object.defineProperty(bridge, "notification", {
    value: Object.freeze({ isPermissionGranted, requestPermission, sendNotification }),
    enumerable: true,
  });

  // Learn the current permission without asking the user.
  isPermissionGranted().catch(() => {});
})();
