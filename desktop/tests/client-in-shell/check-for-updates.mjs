// The real client in the real program, asked by its user for a newer version: the program starts
// while the service offers none; the settings' version row's "Check for updates" says the program
// is on the latest version; once the service offers the next version, signed with the key the
// program trusts, the same button finds it, the program downloads it, and the row says it is ready
// for a restart. Nothing is installed before the restart.
//   node check-for-updates.mjs --current <program> --next <program> --next-version <v>
//                              --key <secret key> --client <client dir> [--out <dir>]
import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { findWindow, makeHome, startDisplay, startProgram, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { accessibleWindow, signInByTyping, startNotificationBus } from "./session.mjs";
import { archiveName, requireIsolation, startUpdateFixture } from "./update-fixture.mjs";

const { values } = parseArgs({
  options: {
    current: { type: "string" },
    next: { type: "string" },
    "next-version": { type: "string" },
    key: { type: "string" },
    client: { type: "string" },
    out: { type: "string" },
  },
});
requireIsolation("check for updates");

const TITLE = "Quorvel";
const MECHANIC = "mia.mechanic@quorvel.test";
const next = values["next-version"];
const sha256 = (path) => createHash("sha256").update(readFileSync(path)).digest("hex");
const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};

const fixture = await startUpdateFixture(values.client);
const { archives, downloads, service, updateChecks } = fixture;
await waitForNoOtherInstance();

const display = await startDisplay();
const bus = await startNotificationBus(display.display);
const a11y = accessibleWindow(display.display, bus.address, TITLE);
const { texts, has: hasNode } = a11y;
const home = makeHome();
const folder = join(fixture.work, "program");
mkdirSync(folder);
const program = join(folder, "quorvel");
copyFileSync(values.current, program);
chmodSync(program, 0o755);
const before = sha256(program);

await service.setRelease(null);
const run = startProgram(program, { display: display.display, home, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
try {
  const id = await findWindow(display.display, TITLE, 30000);
  await service.waitUntil("the sign-in page", () => hasNode("push button", "Sign in"), 30000);
  await signInByTyping(display.display, id, MECHANIC);
  // The check the program makes when it starts finds nothing.
  await service.waitUntil("the start-up check", async () => (await updateChecks()).some((r) => r.status === 204), 30000);
  await service.waitUntil("the tab bar", () => hasNode("push button", "Account"), 30000);
  check("the Account tab", await a11y.press("push button", "Account"));
  // Pressed again while the row is not there: the app may have been loaded again meanwhile.
  await service.waitUntil(
    "the version row",
    async () => (await hasNode("push button", "Check for updates")) || ((await a11y.press("push button", "Account")) && false),
    30000,
  );

  check("the first press", await a11y.press("push button", "Check for updates"));
  await service.waitUntil("the latest-version line", async () => (await texts()).includes("You're on the latest version."), 20000);

  const path = `/check/${archiveName(next)}`;
  archives.set(path, readFileSync(values.next));
  await service.setRelease({
    version: next,
    notes: "Fixes.",
    pub_date: new Date().toISOString(),
    url: fixture.archiveUrl(path),
    signature: await fixture.signature(archiveName(next), readFileSync(values.next), values.key),
  });
  check("the second press", await a11y.press("push button", "Check for updates"));
  const ready = `Version ${next} is ready. Press Restart in the bar at the top of the window to install it.`;
  await service.waitUntil("the ready line", async () => (await texts()).includes(ready), 60000);
  check("the archive was downloaded", downloads.includes(path), JSON.stringify(downloads));
  check("the banner offers the restart", await hasNode("push button", "Restart to update"), await texts());
  check("nothing is installed before the restart", sha256(program) === before);
  check("the program keeps running", run.child.exitCode === null, run.output());
} catch (error) {
  check("", false, `${error.message}\n${await texts()}\n${run.output()}`);
} finally {
  if (values.out) {
    mkdirSync(values.out, { recursive: true });
    await x(display.display, "import", ["-window", "root", join(values.out, "check-for-updates.png")]).catch(() => {});
  }
  await run.stop();
  await bus.stop();
  await display.stop();
  home.remove();
  await fixture.stop();
}

if (failures.length) {
  console.error(`check for updates: ${failures.length} failed check(s)\n- ${failures.join("\n- ")}`);
  process.exit(1);
}
console.log("check for updates: all checks passed");
