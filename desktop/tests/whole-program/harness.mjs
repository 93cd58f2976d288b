// Runs the real program in a world of its own: a fresh home with its own XDG folders, its own
// Xvfb display with openbox as the window manager. Shared by the whole-program tests and the
// start-up benchmark.
import { spawn, execFile } from "node:child_process";
import { connect } from "node:net";
import { mkdtempSync, mkdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

const exec = promisify(execFile);
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `test` until it answers something truthy, which it hands back; fails after `ms`.
export async function waitUntil(what, test, ms, every = 250) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(every);
  }
}

// A fresh home: HOME and the XDG folders inside it.
export function makeHome(prefix = "quorvel-home-") {
  const root = mkdtempSync(join(tmpdir(), prefix));
  const dirs = {
    HOME: root,
    XDG_DATA_HOME: join(root, ".local/share"),
    XDG_CONFIG_HOME: join(root, ".config"),
    XDG_CACHE_HOME: join(root, ".cache"),
    XDG_RUNTIME_DIR: join(root, "runtime"),
  };
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true, mode: 0o700 });
  // The program's web processes may still be writing into it for a moment after it ends.
  return { root, env: dirs, remove: () => rmSync(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }) };
}

// Starts Xvfb on a free display (it picks the number itself) and openbox on it. Keys do not
// repeat: on a loaded machine a key typed by xdotool can stay down past the repeat delay and be
// typed twice. The server never resets: by default it resets when its last client leaves, and a
// readiness probe that connects and leaves before openbox has connected would pull the display
// from under openbox.
export async function startDisplay({ width = 1920, height = 1080 } = {}) {
  const xvfb = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-r", "-noreset"],
    { stdio: ["ignore", "ignore", "pipe", "pipe"] },
  );
  // What the server says, for the error when it does not start.
  let said = "";
  xvfb.stderr.on("data", (chunk) => (said = (said + chunk).slice(-4000)));
  const number = await new Promise((resolve, reject) => {
    let text = "";
    // A loaded machine with few cores can take many seconds over it.
    const timer = setTimeout(() => {
      xvfb.kill();
      reject(new Error(`Xvfb did not start within 30 s: ${said.trim()}`));
    }, 30000);
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) {
        clearTimeout(timer);
        resolve(text.trim());
      }
    });
    xvfb.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}: ${said.trim()}`)));
  });
  const display = `:${number}`;
  const openbox = spawn("openbox", ["--sm-disable"], {
    env: { ...process.env, DISPLAY: display },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let openboxSaid = "";
  openbox.stderr.on("data", (chunk) => (openboxSaid = (openboxSaid + chunk).slice(-2000)));
  // The window manager is ready once it has published its list of windows (it owns the screen's
  // selection a moment before that); a busy machine can take seconds over it.
  const ready = Date.now() + 20000;
  for (;;) {
    try {
      await exec("wmctrl", ["-l"], { env: { ...process.env, DISPLAY: display } });
      break;
    } catch (error) {
      if (Date.now() > ready || openbox.exitCode !== null) {
        openbox.kill();
        xvfb.kill();
        const exited = openbox.exitCode !== null ? `; openbox ended with ${openbox.exitCode}: ${openboxSaid.trim()}` : "";
        throw new Error(`the window manager did not start: ${error.message}${exited}`);
      }
      await sleep(100);
    }
  }
  return {
    display,
    async stop() {
      openbox.kill();
      xvfb.kill();
      await new Promise((resolve) => (xvfb.exitCode !== null ? resolve() : xvfb.once("exit", resolve)));
    },
  };
}

// A D-Bus session bus of our own; `address` is what the program gets as DBUS_SESSION_BUS_ADDRESS.
// The services it starts on demand (the accessibility bus among them) keep their files in a
// folder of the session's own.
export async function startSessionBus() {
  const folder = mkdtempSync(join(tmpdir(), "quorvel-session-"));
  const bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
    env: { ...process.env, XDG_RUNTIME_DIR: folder, XDG_CACHE_HOME: folder },
    stdio: ["ignore", "pipe", "ignore"],
  });
  let text = "";
  bus.stdout.on("data", (chunk) => (text += chunk));
  const deadline = Date.now() + 10000;
  while (!text.includes("\n")) {
    if (bus.exitCode !== null || Date.now() > deadline) {
      bus.kill();
      rmSync(folder, { recursive: true, force: true });
      throw new Error("the session bus did not start");
    }
    await sleep(50);
  }
  return {
    address: text.trim(),
    async stop() {
      bus.kill();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// Runs an X tool on the display and answers its standard output.
export async function x(display, tool, args) {
  const { stdout } = await exec(tool, args, { env: { ...process.env, DISPLAY: display } });
  return stdout;
}

// The program lets one instance run per machine, through a socket at a fixed path. Another
// instance (of another test run on this machine) would swallow ours, so wait until it is gone.
export const SINGLE_INSTANCE_SOCKET = "/tmp/com_quorvel_app_si.sock";
// Whether something accepts connections on the Unix socket at `path`.
export function socketListening(path) {
  return new Promise((resolve) => {
    const socket = connect(path);
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

export async function waitForNoOtherInstance(ms = 120000) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (!(await socketListening(SINGLE_INSTANCE_SOCKET))) return;
    if (Date.now() > deadline) throw new Error(`another instance keeps ${SINGLE_INSTANCE_SOCKET}`);
    await sleep(500);
  }
}

// Whether any process of the group `pgid` is still there.
function groupAlive(pgid) {
  try {
    process.kill(-pgid, 0);
    return true;
  } catch {
    return false;
  }
}

// Ends what is left of a process group: asks it to end, then ends it, and waits until it is gone.
async function endGroup(pgid) {
  for (const [signal, ms] of [["SIGTERM", 3000], ["SIGKILL", 3000]]) {
    if (!groupAlive(pgid)) return;
    try {
      process.kill(-pgid, signal);
    } catch {
      return;
    }
    const deadline = Date.now() + ms;
    while (groupAlive(pgid) && Date.now() < deadline) await sleep(50);
  }
}

// Starts the program; `exited` resolves with its exit code (or signal name).
export function startProgram(program, { display, home, env = {}, args = [] }) {
  const startedAt = Date.now();
  // A process group of its own, so that stopping it also waits for its web and network processes,
  // which go on writing into the home for a moment after the program itself has ended.
  const child = spawn(program, args, {
    env: { PATH: process.env.PATH, LANG: "C.UTF-8", TZ: "UTC", DISPLAY: display, ...home.env, ...env },
    stdio: ["ignore", "pipe", "pipe"],
    detached: true,
  });
  let output = "";
  child.stdout.on("data", (chunk) => (output += chunk));
  child.stderr.on("data", (chunk) => (output += chunk));
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve(code ?? signal)));
  // The exit code, or "still running" when the program has not exited within `ms`.
  const exitWithin = (ms) => {
    let timer;
    const late = new Promise((resolve) => (timer = setTimeout(() => resolve("still running"), ms)));
    return Promise.race([exited, late]).finally(() => clearTimeout(timer));
  };
  return {
    child,
    startedAt,
    exited,
    exitWithin,
    output: () => output,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
      if ((await exitWithin(5000)) === "still running") child.kill("SIGKILL");
      await exitWithin(5000);
      await endGroup(child.pid);
    },
  };
}

// The X window id of the first window whose title is `title`, waiting for it to appear.
export async function findWindow(display, title, ms = 20000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    try {
      const ids = (await x(display, "xdotool", ["search", "--onlyvisible", "--name", `^${title}$`])).trim().split("\n");
      if (ids[0]) return ids[0];
    } catch {
      // not there yet
    }
    await sleep(200);
  }
  throw new Error(`no visible window named ${title}`);
}

// The size of a window's client area, from xwininfo.
export async function windowSize(display, id) {
  const { width, height } = await windowGeometry(display, id);
  return { width, height };
}

// A window's client area on the screen (its place, its size) and whether it is shown.
export async function windowGeometry(display, id) {
  const info = await x(display, "xwininfo", ["-id", id]);
  const number = (pattern) => Number(pattern.exec(info)[1]);
  return {
    x: number(/Absolute upper-left X: +(-?\d+)/),
    y: number(/Absolute upper-left Y: +(-?\d+)/),
    width: number(/Width: (\d+)/),
    height: number(/Height: (\d+)/),
    mapped: /Map State: IsViewable/.test(info),
  };
}
