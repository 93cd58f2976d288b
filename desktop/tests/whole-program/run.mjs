// Whole-program tests: the real program (built around the fixture page) under Xvfb.
//   node run.mjs <case> --program <path> [--out <dir>]
// Each case runs in its own home, on its own display; the loopback server takes the page's
// reports. Exits non-zero with every failed check listed.
import { execFile, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, readFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs, promisify } from "node:util";
import { startServer } from "./server.mjs";
import { startTrayHost } from "./tray-host.mjs";
import {
  makeHome,
  startDisplay,
  startProgram,
  findWindow,
  windowSize,
  windowGeometry,
  startSessionBus,
  waitForNoOtherInstance,
  waitUntil,
  SINGLE_INSTANCE_SOCKET,
  socketListening,
  x,
  sleep,
} from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const version = readFileSync(join(here, "../../../deploy/version.txt"), "utf8").trim();
const USER_AGENT =
  "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0.0.0 Safari/537.36 " +
  `QuorvelDesktop/${version}`;

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: { program: { type: "string" }, out: { type: "string" } },
});
const [caseName] = positionals;

const failures = [];
function check(what, ok, detail = "") {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
}
const show = (value) => JSON.stringify(value);

// What the page's local storage holds under `key` in the file the web engine keeps it in (SQLite,
// values in UTF-16), as the next run will read it; null while nothing is written there.
const READ_STORED = `
import sqlite3, sys
try:
    db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
    row = db.execute("SELECT value FROM ItemTable WHERE key = ?", (sys.argv[2],)).fetchone()
except sqlite3.Error:
    row = None
print(row[0].decode("utf-16-le") if row else "", end="")
`;
async function storedOnDisk(home, key) {
  const file = join(home.env.XDG_DATA_HOME, "com.quorvel.app/localstorage/quorvel_localhost_0.localstorage");
  if (!existsSync(file)) return null;
  const { stdout } = await promisify(execFile)("python3", ["-c", READ_STORED, file, key]);
  return stdout || null;
}

// Runs `body` with a server, a display, a home, a session bus with a tray host on it (a desktop
// panel's part that takes the program's tray icon) and the program started once.
async function withProgram(body, { home = makeHome(), keepHome = false, programEnv = {} } = {}) {
  const server = await startServer();
  await waitForNoOtherInstance();
  const display = await startDisplay();
  const bus = await startSessionBus();
  const tray = await startTrayHost(bus.address);
  const env = { DBUS_SESSION_BUS_ADDRESS: bus.address, ...programEnv };
  const program = startProgram(values.program, { display: display.display, home, env });
  try {
    await body({ server, display: display.display, program, home, tray, env });
  } finally {
    await program.stop();
    await tray.stop();
    await bus.stop();
    await display.stop();
    await server.close();
    if (!keepHome) home.remove();
  }
  return program;
}

const WINDOW_STATE_MEMBERS = ["width", "height", "x", "y", "prev_x", "prev_y", "maximized", "visible", "decorated", "fullscreen"];

// The window manager's frame around a window: left, right, top, bottom.
async function frameExtents(display, id) {
  const text = await x(display, "xprop", ["-id", id, "_NET_FRAME_EXTENTS"]);
  const [left, right, top, bottom] = /= (\d+), (\d+), (\d+), (\d+)/.exec(text).slice(1).map(Number);
  return { left, right, top, bottom };
}

// A window's geometry while the window manager may be framing or unframing it: null when the
// window's tree cannot be read at that moment.
const geometryNow = (display, id) => windowGeometry(display, id).catch(() => null);

const isMaximised = async (display, id) =>
  /_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT/.test(
    await x(display, "xprop", ["-id", id, "_NET_WM_STATE"]),
  );

// Waits until the window's client area is at `want` (its place and size) and shown.
const placedAt = (display, id, want, what) =>
  waitUntil(what, async () => {
    const now = await geometryNow(display, id);
    return now?.mapped && ["x", "y", "width", "height"].every((k) => now[k] === want[k]) && now;
  }, 10000, 100).catch(async (error) => {
    throw new Error(`${error.message}: now ${show(await geometryNow(display, id))}, want ${show(want)}`);
  });

// Records the changes of a window's full-screen state and of its being shown, in the order the X
// server reports them: "full screen", "not full screen", "shown", "hidden".
// The spy first lists both properties as they are, then each change. Until that first listing is
// in, a change made meanwhile would show only in it, in the listing's order rather than the
// order of events: `ready` waits for it.
function watchWindowState(display, id) {
  const spy = spawn("xprop", ["-spy", "-id", id, "_NET_WM_STATE", "WM_STATE"], {
    env: { ...process.env, DISPLAY: display },
    stdio: ["ignore", "pipe", "ignore"],
  });
  let text = "";
  spy.stdout.on("data", (chunk) => (text += chunk));
  return {
    changes() {
      const changes = [];
      for (const line of text.split("\n")) {
        if (line.startsWith("_NET_WM_STATE(ATOM)"))
          changes.push(line.includes("_NET_WM_STATE_FULLSCREEN") ? "full screen" : "not full screen");
        else if (/window state: Normal/.test(line)) changes.push("shown");
        else if (/^WM_STATE:\s+not found|window state: Withdrawn/.test(line)) changes.push("hidden");
      }
      // A property set again to the same value is reported again.
      return changes.filter((change, i) => change !== changes[i - 1]);
    },
    // WM_STATE comes last in the first listing.
    ready: () => waitUntil("the window state spy", () => /^WM_STATE/m.test(text), 10000, 50),
    stop: () => spy.kill(),
  };
}

const cases = {
  // The window as configured, the page from the embedded assets under its policy, and the
  // bridge's grant as the page sees it, including a frame of another origin.
  async "window-and-page"(programEnv = {}, screenshot = "screenshot.png") {
    await withProgram(async ({ server, display, program, home }) => {
      await server.waitFor("done").catch((error) => {
        throw new Error(`${error.message}\n${program.output()}`);
      });
      const id = await findWindow(display, "Quorvel");

      check("window size", show(await windowSize(display, id)) === show({ width: 1200, height: 820 }),
        show(await windowSize(display, id)));
      check("window list names the window", (await x(display, "wmctrl", ["-l"])).includes("Quorvel"));
      const hints = await x(display, "xprop", ["-id", id, "WM_NORMAL_HINTS"]);
      check("minimum size hint", hints.includes("minimum size: 940 by 600"), hints);
      await x(display, "xdotool", ["windowsize", id, "400", "300"]);
      await sleep(500);
      const shrunk = await windowSize(display, id);
      check("cannot be made smaller than 940 by 600", shrunk.width >= 940 && shrunk.height >= 600, show(shrunk));
      await x(display, "xdotool", ["windowsize", id, "1200", "820"]);

      const page = server.reports.find((r) => r.name === "page");
      check("page origin", page.value.origin === "quorvel://localhost", show(page.value));
      check("page address", page.value.href === "quorvel://localhost/index.html", show(page.value));
      check("inline script refused by the policy", page.value.inlineScriptRan === false);
      check("inline handler refused by the policy", page.value.inlineHandlerRan === false);
      for (const report of server.reports) {
        check(`user agent of report ${report.name}`, report.userAgent === USER_AGENT, report.userAgent);
      }

      // The page gets each file's bytes and headers as they are in the table, whole whatever the
      // number of pieces the engine reads them in; an unknown path gets the index page.
      const answers = server.reports.find((r) => r.name === "answers").value;
      const fixtureFile = (name) => readFileSync(join(here, "fixture", name));
      for (const [path, file, contentType] of [
        ["/index.html", "index.html", "text/html"],
        ["/fixture.js", "fixture.js", "text/javascript"],
        ["/long.txt", "long.txt", "text/plain"],
        ["/no/such/file", "index.html", "text/html"],
      ]) {
        const bytes = fixtureFile(file);
        const answer = answers[path];
        check(`${path}: status, type and bytes`,
          answer.status === 200 && answer.contentType === contentType && answer.size === bytes.length &&
            answer.sha256 === createHash("sha256").update(bytes).digest("hex"),
          show(answer));
        const html = contentType === "text/html";
        check(`${path}: ${html ? "the page policy" : "no page policy"} in its headers`,
          html ? /(^|; *)script-src /.test(answer.policy ?? "") : answer.policy === null, show(answer.policy));
      }

      const bridge = server.reports.find((r) => r.name === "bridge").value;
      check("page global present", bridge.present);
      for (const member of ["app", "core", "event", "notification", "opener", "process", "updater", "window", "windowState"])
        check(`page global member ${member}`, bridge.members.includes(member), show(bridge.members));
      check("no message handler in the page's world", bridge.messageHandlersInPage === false);

      const calls = server.reports.find((r) => r.name === "calls").value;
      check("window title answers", calls.title.ok && calls.title.value === "Quorvel", show(calls.title));
      check("app name answers", calls.appName.ok && calls.appName.value === "Quorvel", show(calls.appName));
      for (const [name, cmd] of [
        ["setTitle", "plugin:window|set_title"],
        ["exit", "plugin:process|exit"],
        ["appHide", "plugin:app|app_hide"],
      ]) {
        check(`${cmd} refused`, !calls[name].ok && calls[name].error.endsWith(" not allowed by ACL"), show(calls[name]));
      }
      check("inner size answers the window's size",
        calls.innerSize.ok && calls.innerSize.value.width === 1200 && calls.innerSize.value.height === 820,
        show(calls.innerSize));

      const frame = (await server.waitFor("frame", { ms: 10000 })).value;
      check("frame has no page global", frame.ownBridge.ok && frame.ownBridge.value === "undefined", show(frame.ownBridge));
      check("frame has no internals", frame.ownInternals.ok && frame.ownInternals.value === "undefined");
      check("frame has no message handler", frame.ownHandler.ok && frame.ownHandler.value === false);
      for (const name of ["parentBridge", "parentInternals", "parentDispatch"])
        check(`frame cannot reach the page: ${name}`, !frame[name].ok, show(frame[name]));

      const saved = join(home.root, "Downloads", "quorvel-export.csv");
      for (let i = 0; i < 50 && !existsSync(saved); i++) await sleep(100);
      check("blob download saved to the Downloads folder", existsSync(saved) && readFileSync(saved, "utf8") === "date,amount\n2026-01-02,1500\n",
        existsSync(saved) ? show(readFileSync(saved, "utf8")) : "missing");

      if (values.out) {
        await sleep(1000); // the page repaints after the resize
        mkdirSync(values.out, { recursive: true });
        await x(display, "import", ["-window", "root", join(values.out, screenshot)]);
      }
    }, { programEnv });
  },

  // The same with the engine's compositing forced on, as the program draws where a GPU is present.
  async "window-and-page-composited"() {
    await cases["window-and-page"]({ WEBKIT_FORCE_COMPOSITING_MODE: "1" }, "screenshot-composited.png");
  },

  // A close hides the window and keeps the program (and its page) running; the page poll keeps
  // coming while it is hidden, the first one 30 seconds after start-up.
  async "close-to-tray-and-page-poll"() {
    await withProgram(async ({ server, display, program }) => {
      await server.waitFor("done");
      const id = await findWindow(display, "Quorvel");
      await x(display, "wmctrl", ["-i", "-c", id]);
      const closed = await server.waitFor("closed-to-tray", { ms: 10000 });
      check("the page hears that it went to the tray", Boolean(closed));
      await sleep(500);
      const visible = await x(display, "xdotool", ["search", "--onlyvisible", "--name", "^Quorvel$"]).catch(() => "");
      check("the window is hidden after a close", visible.trim() === "", visible);
      check("the program keeps running after a close", program.child.exitCode === null);

      // The window is hidden now: this poll reaches the hidden page.
      const poll = await server.waitFor("poll", { ms: 45000 });
      // The poll thread starts once the window is up, a little after the program itself.
      const after = poll.value.at - program.startedAt;
      check("the first poll comes 30 seconds after start-up", after >= 30000 && after <= 40000, `${after} ms`);
    });
  },

  // A restart asked for by the page starts the program again (the same process, executed anew)
  // on the same storage.
  async "restart-from-the-page"() {
    await withProgram(async ({ server, program }) => {
      server.instructions.restartOnce = true;
      const first = await server.waitFor("storage");
      check("first run", first.value.runsBefore === 0, show(first.value));
      const second = await server.waitFor("storage", { count: 2, ms: 60000 });
      check("the restarted program sees the first run's storage", second.value.runsBefore === 1, show(second.value));
      check("the program runs on after its restart", program.child.exitCode === null, program.output());
    });
  },

  // A program killed outright leaves its single-instance socket behind; the next launch finds it
  // refusing connections, takes it over and runs as the first instance.
  // A program that ends without its exit (killed, or stopped by the web engine while it starts a
  // page process) leaves its socket, which the next launch takes over, and its window's last size
  // and place, written as they changed, which the next launch shows.
  async "launch-after-a-crash"() {
    const home = makeHome();
    const stateFile = join(home.env.XDG_CONFIG_HOME, "com.quorvel.app", ".window-state.json");
    const frame = { x: 130, y: 70 };
    const size = { width: 990, height: 680 };
    let placed;
    try {
      await withProgram(
        async ({ server, display, program }) => {
          await server.waitFor("storage");
          const id = await findWindow(display, "Quorvel");
          await x(display, "xdotool", ["windowmove", id, String(frame.x), String(frame.y)]);
          await x(display, "xdotool", ["windowsize", id, String(size.width), String(size.height)]);
          const extents = await frameExtents(display, id);
          placed = await placedAt(display, id, { x: frame.x + extents.left, y: frame.y + extents.top, ...size }, "the moved and resized window");
          const written = await waitUntil(
            "the window state written as it changed",
            () => {
              const main = existsSync(stateFile) ? JSON.parse(readFileSync(stateFile, "utf8")).main : undefined;
              return show([main?.width, main?.height, main?.x, main?.y]) === show([size.width, size.height, frame.x, frame.y]);
            },
            10000,
            100,
          ).catch(() => false);
          check("the window's new size and place are written before any exit", written, existsSync(stateFile) ? readFileSync(stateFile, "utf8") : "no file");
          program.child.kill("SIGKILL");
          await program.exited;
          check("the crash leaves the socket file behind", existsSync(SINGLE_INSTANCE_SOCKET));
        },
        { home, keepHome: true },
      );
      await withProgram(
        async ({ server, display, program }) => {
          await server.waitFor("storage");
          const id = await findWindow(display, "Quorvel");
          await placedAt(display, id, placed, "the next launch to show the window as the killed one left it");
          await sleep(1000);
          check("the next launch runs as the first instance", program.child.exitCode === null, program.output());
          check("the next launch listens on the taken-over socket", await socketListening(SINGLE_INSTANCE_SOCKET));
        },
        { home, keepHome: true },
      );
    } finally {
      home.remove();
    }
  },

  // The tray icon as a desktop panel sees it and its menu's two entries; the window's size and
  // place kept when "Open Quorvel" brings it back (minimised or closed to the tray), and from
  // "Quit" into the next start, whether the window was closed to the tray or maximised then.
  async "tray-and-window-state"() {
    const home = makeHome();
    const stateFile = join(home.env.XDG_CONFIG_HOME, "com.quorvel.app", ".window-state.json");
    // Unlike the defaults (1200 by 820, centred) and above the minimum (940 by 600).
    const frame = { x: 150, y: 90 };
    const size = { width: 1010, height: 700 };
    let placed;

    // "Quit" from the tray: the program ends with status 0 and leaves the window-state file.
    async function quitFromTray(tray, item, program, when, { maximized = false } = {}) {
      await tray.click(item, "Quit");
      const code = await program.exitWithin(10000);
      check(`Quit ${when} ends the program with status 0`, code === 0, `${code}\n${program.output()}`);
      check(`the program lets its single-instance socket go (${when})`, !existsSync(SINGLE_INSTANCE_SOCKET));
      const text = existsSync(stateFile) ? readFileSync(stateFile, "utf8") : "";
      check(`Quit ${when} writes the window-state file`, text !== "", stateFile);
      const saved = text ? JSON.parse(text) : {};
      check("the file is pretty-printed with two blanks", text === JSON.stringify(saved, null, 2), text);
      check("the file holds the window main alone", show(Object.keys(saved)) === show(["main"]), text);
      const main = saved.main ?? {};
      check("the entry's members, in order", show(Object.keys(main)) === show(WINDOW_STATE_MEMBERS), text);
      check(`the file keeps the size and place (${when})`,
        show([main.width, main.height, main.x, main.y]) === show([size.width, size.height, frame.x, frame.y]), text);
      check(`the file keeps the window's state (${when})`,
        show([main.maximized, main.visible, main.decorated, main.fullscreen]) === show([maximized, true, true, false]), text);
      check("the second position is a pair of integers", Number.isInteger(main.prev_x) && Number.isInteger(main.prev_y), text);
    }

    async function closeToTray(display, id, program) {
      await x(display, "wmctrl", ["-i", "-c", id]);
      await waitUntil("the window to hide", async () => (await geometryNow(display, id))?.mapped === false, 10000, 100);
      check("the program keeps running after a close", program.child.exitCode === null);
    }

    try {
      await withProgram(
        async ({ display, program, tray }) => {
          const item = await tray.registered();
          const icon = await tray.properties(item);
          check("the icon's title is the tooltip", icon.Title === "Quorvel", show(icon));
          check("the icon's description", icon.IconAccessibleDesc === "Quorvel", show(icon));
          check("no text beside the icon", icon.XAyatanaLabel === "", show(icon.XAyatanaLabel));
          check("the icon is shown", icon.Status === "Active", show(icon.Status));
          const image = existsSync(icon.IconName) ? readFileSync(icon.IconName) : Buffer.alloc(0);
          check("the icon's image is a PNG file", image.subarray(1, 4).toString() === "PNG", icon.IconName);

          const menu = await tray.menu(item);
          check("the menu is Open Quorvel, then Quit",
            show(menu.map((entry) => entry.properties.label)) === show(["Open Quorvel", "Quit"]), show(menu));
          for (const entry of menu) {
            const { enabled = true, visible = true, shortcut, type = "standard" } = entry.properties;
            check(`menu entry ${entry.properties.label} is a plain enabled item`,
              enabled && visible && shortcut === undefined && type === "standard" && entry.children.length === 0,
              show(entry));
          }

          const id = await findWindow(display, "Quorvel");
          await x(display, "xdotool", ["windowmove", id, String(frame.x), String(frame.y)]);
          await x(display, "xdotool", ["windowsize", id, String(size.width), String(size.height)]);
          const extents = await frameExtents(display, id);
          placed = await placedAt(display, id,
            { x: frame.x + extents.left, y: frame.y + extents.top, ...size }, "the moved and resized window");

          for (const [away, goAway] of [
            ["minimised", () => x(display, "xdotool", ["windowminimize", id])],
            ["closed to the tray", () => closeToTray(display, id, program)],
          ]) {
            await goAway();
            await waitUntil(`the window ${away} to go`, async () => (await geometryNow(display, id))?.mapped === false, 10000, 100);
            await tray.click(item, "Open Quorvel");
            await placedAt(display, id, placed, `Open Quorvel to show the ${away} window where it was`);
            const focused = await waitUntil("the focus", async () =>
              (await x(display, "xdotool", ["getactivewindow"]).catch(() => "")).trim() === id, 5000, 100).catch(() => false);
            check(`Open Quorvel gives the ${away} window the focus`, focused);
          }
          // The usual way out: closed to the tray first, quit from the tray later.
          await closeToTray(display, id, program);
          await quitFromTray(tray, item, program, "while closed to the tray");
        },
        { home, keepHome: true },
      );
      await withProgram(
        async ({ display, program, tray }) => {
          const item = await tray.registered();
          const id = await findWindow(display, "Quorvel");
          await placedAt(display, id, placed, "the next start to show the window as it was left");
          // Maximised at the exit: the file keeps the size and place from before.
          await x(display, "wmctrl", ["-i", "-r", id, "-b", "add,maximized_vert,maximized_horz"]);
          await waitUntil("the window to maximise", () => isMaximised(display, id), 10000, 100);
          await quitFromTray(tray, item, program, "while maximised", { maximized: true });
        },
        { home, keepHome: true },
      );
      await withProgram(
        async ({ display }) => {
          const id = await findWindow(display, "Quorvel");
          check("the next start maximises the window again", await waitUntil("the window to maximise",
            () => isMaximised(display, id), 10000, 100).catch(() => false));
          await x(display, "wmctrl", ["-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"]);
          await placedAt(display, id, placed, "the window, no longer maximised, to go back to its size and place");
        },
        { home, keepHome: true },
      );
    } finally {
      home.remove();
    }
  },

  // A close in full screen takes the window out of full screen before hiding it; the program
  // keeps running, and a second launch brings the window back, not in full screen.
  async "close-in-full-screen"() {
    await withProgram(async ({ server, display, program, home, env }) => {
      await server.waitFor("done");
      const id = await findWindow(display, "Quorvel");
      const normal = await windowGeometry(display, id);
      const states = watchWindowState(display, id);
      try {
        await states.ready();
        await x(display, "wmctrl", ["-i", "-r", id, "-b", "add,fullscreen"]);
        await waitUntil("full screen", async () => states.changes().at(-1) === "full screen", 10000, 100).catch((error) => {
          throw new Error(`${error.message}: ${show(states.changes())}`);
        });
        await x(display, "wmctrl", ["-i", "-c", id]);
        await waitUntil("the window to hide", async () => states.changes().at(-1) === "hidden", 10000, 100)
          .catch((error) => check("a close in full screen hides the window", false, `${error.message}: ${show(states.changes())}`));
        const changes = states.changes();
        const close = changes.lastIndexOf("full screen");
        check("the window leaves full screen, then hides", show(changes.slice(close + 1)) === show(["not full screen", "hidden"]),
          show(changes));
        check("the page hears that it went to the tray", server.reports.some((r) => r.name === "closed-to-tray"));
        check("the program keeps running after a close", program.child.exitCode === null);

        // What the second launch was given is ignored.
        const second = startProgram(values.program, { display, home, env, args: ["quorvel://job/1", "--fullscreen"] });
        const code = await second.exitWithin(10000);
        await second.stop();
        check("the second launch ends with status 0", code === 0, `${code}\n${second.output()}`);
        const back = await waitUntil("the window to come back", async () => {
          const now = await geometryNow(display, id);
          return now?.mapped && now;
        }, 10000, 100).catch(() => ({}));
        check("a second launch shows the window", back.mapped, show(states.changes()));
        const sinceHidden = states.changes().slice(states.changes().lastIndexOf("hidden"));
        check("the window comes back out of full screen",
          !sinceHidden.includes("full screen") &&
            !(await x(display, "xprop", ["-id", id, "_NET_WM_STATE"])).includes("FULLSCREEN"),
          show(states.changes()));
        check("the window comes back at its size from before", back.width === normal.width && back.height === normal.height,
          show({ back, normal }));
        check("the first instance runs on", program.child.exitCode === null);
      } finally {
        states.stop();
      }
    });
  },

  // Local storage written in one run is there in the next.
  async "storage-survives-restart"() {
    const home = makeHome();
    try {
      for (const expected of [0, 1]) {
        await withProgram(
          async ({ server }) => {
            const storage = await server.waitFor("storage");
            check(`run ${expected + 1} sees the earlier runs`, storage.value.runsBefore === expected, show(storage.value));
            // The program may end only once the page's write has reached its file.
            const want = String(expected + 1);
            await waitUntil(`the stored count ${want} on disk`, async () => (await storedOnDisk(home, "quorvel.test.runs")) === want,
              10000, 100);
          },
          { home, keepHome: true },
        );
      }
    } finally {
      home.remove();
    }
  },
};

const run = cases[caseName];
if (!run || !values.program) {
  console.error(`usage: node run.mjs <${Object.keys(cases).join("|")}> --program <path> [--out <dir>]`);
  process.exit(2);
}
try {
  await run();
} catch (error) {
  failures.push(`case failed: ${error.stack ?? error}`);
}
if (failures.length) {
  console.error(`${caseName}: ${failures.length} failed check(s)\n - ${failures.join("\n - ")}`);
  process.exit(1);
}
console.log(`${caseName}: passed`);
