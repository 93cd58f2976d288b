// What the client-in-shell tests run beside the program: a private D-Bus session with a
// notification daemon and a monitor that records every notification sent, and the fake service.
import { spawn } from "node:child_process";
import { join } from "node:path";
import { sleep, startSessionBus, waitUntil } from "../whole-program/harness.mjs";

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

// The fake service on the loopback port the client was built for, with its control endpoint.
export async function startFakeService(clientDir) {
  const service = spawn(
    join(clientDir, "node_modules/.bin/tsx"),
    [join(clientDir, "fake-service/cli.ts"), "--port", "47801", "--seed", "demo", "--control"],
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
