// Page module "updater": checks for a signed update and downloads and installs it through the
// updater plugin. `check()` answers null when there is nothing newer, else an update with its
// version, notes (`body`) and date, and the calls that fetch and install it.
(() => {
  "use strict";
  const bridge = window.__shellBridge;
  if (!bridge || bridge.updater) return;
  const { invoke } = window.__shellBridgeInternals;

  // Progress is reported in coarse steps: the plugin answers once the whole archive is checked.
  async function withProgress(command, args, onEvent) {
    const report = typeof onEvent === "function" ? onEvent : () => {};
    report({ event: "Started", data: { contentLength: null } });
    const answer = await invoke(command, args);
    report({ event: "Finished" });
    return answer;
  }

  // The plugin keeps the release under `rid` and a verified download under the id that
  // `download` answers; `install` hands both back.
  function update(record) {
    const rid = record.rid;
    let bytesRid = null;
    return Object.freeze({
      available: true,
      version: record.version,
      currentVersion: record.currentVersion ?? null,
      date: record.date ?? null,
      body: record.body ?? null,
      rawJson: record.rawJson ?? null,
      async download(onEvent) {
        bytesRid = await withProgress("plugin:updater|download", { rid }, onEvent);
      },
      async install() {
        if (bytesRid === null) throw new Error("Update.install called before Update.download");
        const downloaded = bytesRid;
        bytesRid = null;
        await invoke("plugin:updater|install", { updateRid: rid, bytesRid: downloaded });
      },
      async downloadAndInstall(onEvent) {
        await withProgress("plugin:updater|download_and_install", { rid }, onEvent);
      },
    });
  }

  async function check(options = {}) {
    const record = await invoke("plugin:updater|check", options);
    return record ? update(record) : null;
  }

  Object.defineProperty(bridge, "updater", { value: Object.freeze({ check }), enumerable: true });
})();
