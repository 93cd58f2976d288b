// Page module "updater": checks for a signed update and downloads and installs it through the
// updater plugin. `check()` answers null when there is nothing newer, else an update with its
// version, notes (`body`) and date, and the calls that fetch and install it.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.updater) return;
  const { invoke } = window.__shellBridgeInternals;

  // Progress is reported in coarse steps: the plugin answers once the whole archive is checked.
  async function withProgress(command, onEvent) {
    const report = typeof onEvent === "function" ? onEvent : () => {};
    report({ event: "Started", data: { contentLength: null } });
    const answer = await invoke(command);
    report({ event: "Finished" });
    return answer;
  }

  function update(record) {
    return Object.freeze({
      available: true,
      version: record.version,
      currentVersion: record.currentVersion ?? record.current_version ?? null,
      date: record.date ?? record.pub_date ?? null,
      body: record.body ?? record.notes ?? null,
      rawJson: record,
      download: (onEvent) => withProgress("plugin:updater|download", onEvent).then(() => undefined),
      install: () => invoke("plugin:updater|install").then(() => undefined),
      downloadAndInstall: (onEvent) => withProgress("plugin:updater|download_and_install", onEvent).then(() => undefined),
    });
  }

  async function check(options = {}) {
    const record = await invoke("plugin:updater|check", options);
    return record ? update(record) : null;
  }

  Object.defineProperty(bridge, "updater", { value: Object.freeze({ check }), enumerable: true });
})();
