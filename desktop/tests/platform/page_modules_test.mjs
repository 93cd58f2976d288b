// The platform's page modules over a fake bridge: the commands and arguments each sends.
//   node --test page_modules_test.mjs <dir of the page scripts>
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import vm from "node:vm";

const scripts = process.argv[2] ?? join(import.meta.dirname, "../../src/platform/page");

// Runs one page module in a fresh page with a bridge whose invoke records every call and answers
// from `answers` (by command).
function page(module, answers = {}) {
  const calls = [];
  const window = {
    __shellBridge: {},
    __shellBridgeInternals: {
      invoke: async (command, args) => {
        // Copied into this realm, so that they compare with the test's own objects.
        calls.push({ command, args: args === undefined ? undefined : structuredClone(args) });
        const answer = answers[command];
        if (answer instanceof Error) throw answer;
        return typeof answer === "function" ? answer(args) : answer;
      },
    },
  };
  vm.runInNewContext(readFileSync(join(scripts, `${module}.js`), "utf8"), { window });
  return { bridge: window.__shellBridge, calls };
}

const RELEASE = {
  rid: 7,
  currentVersion: "0.3.8",
  version: "0.3.9",
  date: "2026-12-01T00:00:00Z",
  body: "Fixes.",
  rawJson: { version: "0.3.9" },
};

test("updater: check, download and install hand the resource ids back", async () => {
  const { bridge, calls } = page("updater", {
    "plugin:updater|check": RELEASE,
    "plugin:updater|download": 8,
    "plugin:updater|install": null,
  });
  const update = await bridge.updater.check();
  assert.deepEqual(
    [update.version, update.currentVersion, update.date, update.body, update.rawJson],
    ["0.3.9", "0.3.8", "2026-12-01T00:00:00Z", "Fixes.", { version: "0.3.9" }],
  );
  await assert.rejects(update.install(), /Update.install called before Update.download/);
  const events = [];
  await update.download((event) => events.push(event.event));
  assert.deepEqual(events, ["Started", "Finished"]);
  await update.install();
  assert.deepEqual(calls, [
    { command: "plugin:updater|check", args: {} },
    { command: "plugin:updater|download", args: { rid: 7 } },
    { command: "plugin:updater|install", args: { updateRid: 7, bytesRid: 8 } },
  ]);
  // The downloaded bytes are handed over once.
  await assert.rejects(update.install(), /Update.install called before Update.download/);
});

test("updater: nothing newer answers null; a failed check rejects", async () => {
  assert.equal(await page("updater", { "plugin:updater|check": null }).bridge.updater.check(), null);
  const failing = page("updater", { "plugin:updater|check": new Error("Could not fetch a valid release JSON from the remote") });
  await assert.rejects(failing.bridge.updater.check(), /valid release JSON/);
});

test("updater: download and install in one call sends the release's id", async () => {
  const { bridge, calls } = page("updater", { "plugin:updater|check": RELEASE, "plugin:updater|download_and_install": null });
  await (await bridge.updater.check()).downloadAndInstall();
  assert.deepEqual(calls.at(-1), { command: "plugin:updater|download_and_install", args: { rid: 7 } });
});

test("process: restart and exit", async () => {
  const { bridge, calls } = page("process");
  await bridge.process.restart();
  await bridge.process.exit(3);
  assert.deepEqual(calls, [
    { command: "plugin:process|restart", args: undefined },
    { command: "plugin:process|exit", args: { code: 3 } },
  ]);
});
