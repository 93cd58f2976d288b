// Drives tray_host.py, a desktop panel's tray on a session bus of our own: it takes the program's
// tray item when it registers, reads the item and its menu, and clicks menu entries.
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const script = join(dirname(fileURLToPath(import.meta.url)), "tray_host.py");

export async function startTrayHost(busAddress) {
  const host = spawn("/usr/bin/python3", [script], {
    env: { PATH: process.env.PATH, DBUS_SESSION_BUS_ADDRESS: busAddress },
    stdio: ["pipe", "pipe", "pipe"],
  });
  let errors = "";
  host.stderr.on("data", (chunk) => (errors += chunk));
  const events = [];
  const waiting = new Set(); // { test, resolve }
  const answers = new Map();
  createInterface({ input: host.stdout }).on("line", (line) => {
    const message = JSON.parse(line);
    if (message.id !== undefined) {
      answers.get(message.id)?.(message);
      answers.delete(message.id);
      return;
    }
    events.push(message);
    for (const waiter of waiting) {
      if (waiter.test(message)) {
        waiting.delete(waiter);
        waiter.resolve(message);
      }
    }
  });
  const gone = new Promise((resolve) => host.once("exit", resolve));

  // The first event (seen or still to come) that passes `test`.
  function waitForEvent(what, test, ms) {
    const seen = events.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { test, resolve };
      waiting.add(waiter);
      const timer = setTimeout(() => {
        waiting.delete(waiter);
        reject(new Error(`the tray host saw no ${what} within ${ms} ms\n${errors}`));
      }, ms);
      gone.then(() => {
        waiting.delete(waiter);
        clearTimeout(timer);
        reject(new Error(`the tray host ended\n${errors}`));
      });
      waiter.resolve = (value) => {
        clearTimeout(timer);
        resolve(value);
      };
    });
  }

  let next = 0;
  function request(op, args = {}) {
    const id = ++next;
    return new Promise((resolve, reject) => {
      answers.set(id, (message) => (message.error ? reject(new Error(`tray ${op}: ${message.error}`)) : resolve(message)));
      host.stdin.write(`${JSON.stringify({ id, op, ...args })}\n`);
    });
  }

  await waitForEvent("name on the bus", (e) => e.event === "ready" || e.event === "lost", 10000).then((e) => {
    if (e.event === "lost") throw new Error("the tray host could not own the watcher's name");
  });
  return {
    // The first item that registers; its index for the requests below.
    registered: (ms = 20000) =>
      waitForEvent("item registration", (e) => e.event === "registered", ms).then(() => 0),
    items: async () => (await request("items")).items,
    properties: async (item) => (await request("properties", { item })).properties,
    menu: async (item) => (await request("menu", { item })).menu,
    click: async (item, label) => (await request("click", { item, label })).clicked,
    async stop() {
      host.stdin.end();
      host.kill();
      await gone;
    },
  };
}
