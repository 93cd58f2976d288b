// What the client-in-shell tests run beside the program: a private D-Bus session with a
// notification daemon and a monitor that records every notification sent, and the fake service.
import { execFile, spawn } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs, promisify } from "node:util";
import { sleep, startSessionBus, waitUntil, x } from "../whole-program/harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const exec = promisify(execFile);
export const SEED_PASSWORD = "Quorvel-demo-2026!";

// The command line every client-in-shell road takes: --program, --client and --out.
export const roadArgs = () =>
  parseArgs({ options: { program: { type: "string" }, client: { type: "string" }, out: { type: "string" } } }).values;

// A road's checks: each failed one is kept with its detail, and `finish` reports them all (and
// exits 1) or says that the road passed.
export function roadChecks(road) {
  const failures = [];
  return {
    failures,
    check(what, ok, detail = "") {
      if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
    },
    finish() {
      if (failures.length) {
        console.error(`${road}: ${failures.length} failed check(s)\n- ${failures.join("\n- ")}`);
        process.exit(1);
      }
      console.log(`${road}: all checks passed`);
    },
  };
}

function lines(child) {
  let text = "";
  child.stdout.on("data", (chunk) => (text += chunk));
  return () => text;
}

// A session bus of our own, a notification daemon on it, and a monitor of Notify calls.
export async function startNotificationBus(display) {
  const bus = await startSessionBus();
  const { address } = bus;
  const env = { ...process.env, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: address };
  const daemon = spawn("/usr/lib/notification-daemon/notification-daemon", ["--replace"], { env, stdio: "ignore" });
  const monitor = spawn(
    "dbus-monitor",
    ["--session", "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
    { env, stdio: ["ignore", "pipe", "ignore"] },
  );
  const readMonitor = lines(monitor);
  await sleep(500);
  return {
    address,
    // Each Notify call's strings: app name, icon, summary, body (in the call's order).
    notifications() {
      return readMonitor()
        .split(/^method call/m)
        .slice(1)
        .map((call) => [...call.matchAll(/^\s*string "((?:[^"\\]|\\.)*)"/gm)].map((m) => m[1]))
        .filter((strings) => strings.length >= 4)
        .map(([app, , summary, body]) => ({ app, summary, body }));
    },
    async stop() {
      for (const child of [monitor, daemon]) child.kill();
      await bus.stop();
    },
  };
}

// A reader of the window's accessible tree (page_reader.py), over the accessibility bus that the
// session bus starts on first use: the page's texts, and its buttons pressed as a screen reader
// presses them. The engine's accessibility service has been seen to crash its page process when
// walked without pause while the page changes (the shell then loads the app again): walks are
// spaced by at least WALK_SPACING_MS, and a press waits for its node as long as such a reload takes.
const WALK_SPACING_MS = 500;
const PRESS_WAIT_MS = 15000;

export function accessibleWindow(display, busAddress, title) {
  const env = { ...process.env, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: busAddress };
  let lastWalk = 0;
  const reader = async (...args) => {
    const wait = lastWalk + WALK_SPACING_MS - Date.now();
    if (wait > 0) await sleep(wait);
    try {
      return await exec("/usr/bin/python3", [join(here, "page_reader.py"), ...args], { env });
    } finally {
      lastWalk = Date.now();
    }
  };
  // Runs one of the reader's actions until it succeeds; false when it never did.
  const act = (...args) =>
    waitUntil(`${args[0]} ${args.slice(2).join(" ")}`, () => reader(...args).then(() => true, () => false), PRESS_WAIT_MS).catch(
      () => false,
    );
  // Every node of the window: {role, name, text}; none while it is not there.
  const nodes = async () => {
    const { stdout } = await reader("nodes", title).catch(() => ({ stdout: "" }));
    return stdout.split("\n").filter(Boolean).map((line) => JSON.parse(line));
  };
  return {
    nodes,
    // The whole window as text, one "role|name|text" line a node.
    texts: async () => (await nodes()).map((n) => `${n.role}|${n.name}|${n.text}`).join("\n"),
    // Whether a node of `role` named `name` is there.
    has: async (role, name) => (await nodes()).some((n) => n.role === role && n.name === name),
    // Presses the first node of `role` named `name`, once it is there; false when it never was.
    press: (role, name) => act("press", title, role, name),
    // Presses the first node of `role` whose name begins with `start`.
    pressStart: (role, start) => act("press-start", title, role, start),
    // Gives the keyboard focus to the first node of `role` whose name starts with `start`; false
    // when there is none.
    focus: (role, start) => act("focus", title, role, start),
  };
}

// Signs in on the sign-in page by typing into the window, as a person would: the e-mail field
// has the focus when the page opens.
export async function signInByTyping(display, windowId, email, password = SEED_PASSWORD) {
  await x(display, "xdotool", ["windowactivate", "--sync", windowId]).catch(() => {});
  await x(display, "xdotool", ["type", "--delay", "20", email]);
  await x(display, "xdotool", ["key", "Tab"]);
  await x(display, "xdotool", ["type", "--delay", "20", password]);
  await x(display, "xdotool", ["key", "Return"]);
}

// The fake service on the loopback port the client was built for, with its control endpoint;
// with `tls` ({cert, key} files) the port speaks https as well.
export async function startFakeService(clientDir, { tls } = {}) {
  const tlsArgs = tls ? ["--tls-cert", tls.cert, "--tls-key", tls.key] : [];
  const service = spawn(
    join(clientDir, "node_modules/.bin/tsx"),
    [join(clientDir, "fake-service/cli.ts"), "--port", "47801", "--seed", "demo", "--control", ...tlsArgs],
    { cwd: clientDir, stdio: ["ignore", "pipe", "pipe"], detached: true },
  );
  const read = lines(service);
  const base = "http://127.0.0.1:47801";
  await waitUntil(
    "the fake service",
    () => fetch(`${base}/__control/requests`).then((r) => r.ok, () => false),
    30000,
  ).catch((error) => {
    throw new Error(`${error.message}\n${read()}`);
  });
  const control = async (method, action, body) => {
    const answer = await fetch(`${base}/__control/${action}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!answer.ok) throw new Error(`control ${action}: ${answer.status}`);
    return answer.status === 204 ? null : (await answer.json()).data;
  };
  return {
    requests: () => control("GET", "requests"),
    addAlert: (alert) => control("POST", "alerts", alert),
    setRelease: (release) => control("POST", "release", release),
    control,
    waitUntil,
    async stop() {
      try {
        process.kill(-service.pid, "SIGTERM");
      } catch {
        // already gone
      }
    },
  };
}
