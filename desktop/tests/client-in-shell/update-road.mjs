// The real client in the real program, updating itself from the fake service:
// - the service offers the next version with an archive signed by the key the test programs
//   trust: the client shows "Restart to update", the program verifies and installs it, and
//   restarts into the new program, which asks the service for updates as the next version;
// - the archive signed with another key, or changed after signing, an older signed build offered
//   as the next version, or another file signed with the trusted key: nothing is offered and
//   the program file stays as it was;
// - the program's folder cannot be written: the banner says the version could not be installed.
// The service and the archive are served over https (update-fixture.mjs).
//   node update-road.mjs --current <program> --next <program> --current-version <v>
//                        --next-version <v> --key <secret key>
//                        --client <client dir> [--out <dir>]
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs, promisify } from "node:util";
import { findWindow, makeHome, startDisplay, startProgram, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { signInByTyping, accessibleWindow, startNotificationBus } from "./session.mjs";
import { archiveName, requireIsolation, startUpdateFixture } from "./update-fixture.mjs";

const exec = promisify(execFile);
const { values } = parseArgs({
  options: {
    current: { type: "string" },
    next: { type: "string" },
    "current-version": { type: "string" },
    "next-version": { type: "string" },
    key: { type: "string" },
    client: { type: "string" },
    out: { type: "string" },
  },
});
requireIsolation("update road");

const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};
const show = (value) => JSON.stringify(value);
const sha256 = (path) => createHash("sha256").update(readFileSync(path)).digest("hex");

const TITLE = "Quorvel";
const MECHANIC = "mia.mechanic@quorvel.test";
const next = values["next-version"];

const fixture = await startUpdateFixture(values.client);
const { archives, downloads, file, service, signature, updateChecks } = fixture;

// Another key, which the programs do not trust.
await exec("minisign", ["-G", "-W", "-f", "-p", file("other.pub"), "-s", file("other.key")]);
const nextBytes = readFileSync(values.next);
// An older build: the running version's program, told apart from it by a few trailing bytes, so
// that installing it would show in the program file.
const olderBytes = Buffer.concat([readFileSync(values.current), Buffer.from("an older build")]);
const otherFile = Buffer.from("#!/bin/sh\necho another file\n");
const tampered = Buffer.from(nextBytes);
tampered[tampered.length >> 1] ^= 0x01;
const goodSignature = await signature(archiveName(next), nextBytes, values.key);

await waitForNoOtherInstance();

const cases = [
  { name: "signed", archive: nextBytes, signature: goodSignature, expect: "installed" },
  { name: "other-key", archive: nextBytes, signature: await signature(archiveName(next), nextBytes, file("other.key")), expect: "refused" },
  { name: "tampered", archive: tampered, signature: goodSignature, expect: "refused" },
  // Signed with the trusted key, but not what the record offers.
  {
    name: "older-build",
    archive: olderBytes,
    signature: await signature(archiveName(values["current-version"]), olderBytes, values.key),
    expect: "refused",
  },
  {
    name: "other-file",
    archive: otherFile,
    signature: await signature("helper.sh", otherFile, values.key),
    expect: "refused",
  },
  { name: "read-only", archive: nextBytes, signature: goodSignature, expect: "not-installed", readOnly: true },
];

async function runCase(c) {
  // A display and a session bus for each program: the accessibility registry is left waiting
  // on a program that ended, and the accessibility bus's address stays on the display.
  const display = await startDisplay();
  const bus = await startNotificationBus(display.display);
  const a11y = accessibleWindow(display.display, bus.address, TITLE);
  const { texts, has: hasNode } = a11y;
  const home = makeHome();
  const folder = file(c.name);
  mkdirSync(folder);
  const program = join(folder, "quorvel");
  copyFileSync(values.current, program);
  chmodSync(program, 0o755);
  const before = sha256(program);
  if (c.readOnly) {
    await exec("mount", ["--bind", folder, folder]);
    await exec("mount", ["-o", "remount,bind,ro", folder, folder]);
  }
  const path = `/${c.name}/${archiveName(next)}`;
  archives.set(path, c.archive);
  await service.setRelease({
    version: next,
    notes: "Fixes.",
    pub_date: new Date().toISOString(),
    url: fixture.archiveUrl(path),
    signature: c.signature,
  });
  const run = startProgram(program, { display: display.display, home, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
  const fail = (what, detail) => check(`${c.name}: ${what}`, false, detail);
  const waitFor = (what, test, ms) => service.waitUntil(`${c.name}: ${what}`, test, ms);
  try {
    const id = await findWindow(display.display, TITLE, 30000);
    await waitFor("the sign-in page", () => hasNode("push button", "Sign in"), 30000);
    await signInByTyping(display.display, id, MECHANIC);
    await waitFor("the download of the archive", () => downloads.includes(path), 30000);

    if (c.expect === "refused") {
      // The check failed: no banner, and nothing was kept or installed.
      await service.waitUntil("a banner", async () => (await texts()).includes("Restart to update"), 5000).then(
        () => fail("a bad archive is offered for a restart", ""),
        () => {},
      );
      check(`${c.name}: the program file is unchanged`, sha256(program) === before);
      check(`${c.name}: the program keeps running`, run.child.exitCode === null);
      return;
    }

    await waitFor("the banner", async () => (await texts()).includes(`Version ${next} is ready.`), 20000);
    check(`${c.name}: the banner's button`, await a11y.press("push button", "Restart to update"));
    if (c.expect === "installed") {
      // The new program starts in the same process and asks for updates as the next version.
      const asked = await waitFor(
        "the new program's update check",
        async () => (await updateChecks()).find((r) => r.query.version === next),
        60000,
      );
      check(`${c.name}: the check names the new version only`, asked.query.version === next, show(asked.query));
      check(`${c.name}: the new program is in place`, sha256(program) === sha256(values.next));
      check(`${c.name}: the new program runs`, run.child.exitCode === null, run.output());
      await findWindow(display.display, TITLE, 20000).catch((error) => fail("the new program's window", error.message));
    } else {
      await waitFor("the failed line", async () => (await texts()).includes(`Version ${next} could not be installed.`), 20000);
      check(`${c.name}: the failed line links to the download page`, await hasNode("link", "Get it"), await texts());
      check(`${c.name}: the program file is unchanged`, sha256(program) === before);
      check(`${c.name}: the program keeps running`, run.child.exitCode === null);
    }
  } catch (error) {
    fail("", `${error.message}\n${await texts()}\n${run.output()}`);
  } finally {
    if (values.out) {
      mkdirSync(values.out, { recursive: true });
      await x(display.display, "import", ["-window", "root", join(values.out, `update-road-${c.name}.png`)]).catch(() => {});
    }
    await run.stop();
    if (c.readOnly) await exec("umount", [folder]).catch(() => {});
    await bus.stop();
    await display.stop();
    home.remove();
  }
}

try {
  for (const c of cases) await runCase(c);
} finally {
  await fixture.stop();
}

if (failures.length) {
  console.error(`update road: ${failures.length} failed check(s)\n- ${failures.join("\n- ")}`);
  process.exit(1);
}
console.log("update road: all checks passed");
