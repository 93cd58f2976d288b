// The measuring half of scripts/bench-startup: runs the program and Chromium in app mode as a
// user's desktop does (one session bus for both, with a tray host on it), each run in a fresh home
// on its own Xvfb display, the two taking turns to start first. For every run it takes:
//   - the time from exec to the client's first render;
//   - the memory (RSS, PSS) of every process the run started, 10 s after the first render;
//   - the CPU those processes use while idle with the window shown (the sign-in page's e-mail
//     field focused, its caret blinking): from 2 s to 10 s after the first render, and from 12 s
//     (past the desktop's caret blink timeout) for 10 s; and for 10 s with the window minimised;
//   - whether the page draws into a WebGL canvas (as the maps do) and that drawing reaches the
//     screen (a pixel of the window read back), and the CPU while idle with the window shown after
//     that canvas has come and gone.
// The program runs twice over: as it chooses to draw on this machine, and with the engine's
// compositing forced on (WEBKIT_FORCE_COMPOSITING_MODE=1), which it uses where a GPU is present.
// Chromium's crash-handler processes count with it (found by its profile folder) and are listed.
// Prints medians with their spread and the program's ratios to Chromium; sets no targets.
//
// The machine's load average is read before every run: a run that started with the 1-minute load
// at QUIET_LOAD or above counts as taken under load, and the headline ratio is the one of the
// quiet pairs (a busy machine slows Chromium more than the program).
//
// With --trace it only times starts, and prints where the time goes: the timeline of one start
// from exec to the first render, milestone by milestone (see bench-timeline.mjs), for the program,
// the floor (--floor: a bare WebKitGTK window with a tiny page, the least this stack does) and
// Chromium; --compare adds another build of the program (say, from before a change), run in turn
// with the others so that both meet the same load.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, readdirSync, existsSync, writeFileSync } from "node:fs";
import { cpus, loadavg } from "node:os";
import { dirname, extname, join, normalize } from "node:path";
import { parseArgs } from "node:util";
import { fileURLToPath } from "node:url";
import { startServer } from "../desktop/tests/whole-program/server.mjs";
import { startTrayHost } from "../desktop/tests/whole-program/tray-host.mjs";
import { printResources, printTimeline, readMarks, startTimeline } from "./bench-timeline.mjs";
import {
  makeHome,
  startDisplay,
  startProgram,
  startSessionBus,
  waitForNoOtherInstance,
  waitUntil,
  sleep,
  x,
} from "../desktop/tests/whole-program/harness.mjs";

const chromiumSettings = JSON.parse(
  readFileSync(fileURLToPath(new URL("../client/e2e/chromium.json", import.meta.url)), "utf8"),
);

const { values } = parseArgs({
  options: {
    program: { type: "string" },
    dist: { type: "string" },
    runs: { type: "string" },
    trace: { type: "boolean", default: false },
    floor: { type: "string" },
    compare: { type: "string" },
    // NAME=VALUE for the program's environment, e.g. WEBKIT_DISABLE_COMPOSITING_MODE=1 to compare.
    "program-env": { type: "string", multiple: true, default: [] },
  },
});
const programEnv = Object.fromEntries(values["program-env"].map((pair) => [pair.slice(0, pair.indexOf("=")), pair.slice(pair.indexOf("=") + 1)]));
const runs = Number(values.runs ?? 5);
const CLIENT_PORT = 47803;
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".woff2": "font/woff2", ".woff": "font/woff", ".svg": "image/svg+xml", ".json": "application/json" };
const PSS_AFTER_MS = 10000; // memory is read this long after the first render
const FIRST_IDLE_FROM_MS = 2000; // the first idle CPU is taken from this long after it until then
// Idle CPU is measured from this long after the first render (past the desktop's 10 s after
// which a caret left alone stops blinking) …
const SETTLE_MS = 12000;
const IDLE_MS = 10000; // … for this long, shown; then as long again minimised
const TICKS_PER_SECOND = 100; // USER_HZ on Linux
const QUIET_LOAD = 1; // a 1-minute load average below this is a quiet machine
const TRACE_SETTLE_MS = 2000; // a traced start runs on this long after its first render

// The floor's page: a line of text that a script changes, which counts as its first render.
const FLOOR_PAGE = `<!doctype html><html><head><meta charset="utf-8"><script src="/bench-first-render.js"></script></head>
<body><div id="root"><main>Quorvel</main></div><script>document.querySelector("main").textContent = "Quorvel floor";</script></body></html>`;

// Serves the client's build output to Chromium, as the program serves it from its assets, and the
// floor's page.
function serveClient(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(dir, path);
    if (path === "/floor.html") return response.setHeader("Content-Type", "text/html").end(FLOOR_PAGE);
    if (!file.startsWith(dir) || !existsSync(file) || path === "/") file = join(dir, "index.html");
    response.setHeader("Content-Type", TYPES[extname(file)] ?? "application/octet-stream");
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(CLIENT_PORT, "127.0.0.1", () => resolve(server)));
}

const readOrNull = (path) => {
  try {
    return readFileSync(path, "utf8");
  } catch {
    return null; // gone meanwhile, or not ours to read
  }
};

// The processes of one run: the tree under `pid`, and those that left it but name the run's home
// on their command line (Chromium's crash handlers, which detach from the browser).
function runProcesses(pid, home) {
  const parents = new Map();
  const outside = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = readOrNull(`/proc/${entry}/stat`);
    if (!stat) continue;
    parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    if ((readOrNull(`/proc/${entry}/cmdline`) ?? "").includes(home)) outside.push(Number(entry));
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  return [...new Set([...tree, ...outside])];
}

// Resident and proportional memory of processes, in KiB, and how many of them are crash handlers.
function memory(pids) {
  let rss = 0, pss = 0, processes = 0, crashHandlers = 0;
  for (const p of pids) {
    const rollup = readOrNull(`/proc/${p}/smaps_rollup`);
    if (!rollup) continue;
    rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
    pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    processes++;
    if ((readOrNull(`/proc/${p}/comm`) ?? "").includes("crashpad")) crashHandlers++;
  }
  return { rss, pss, processes, crashHandlers };
}

// CPU time (user + system, in ticks) of each process, keyed by pid.
function cpuTicks(pids) {
  const ticks = new Map();
  for (const p of pids) {
    const stat = readOrNull(`/proc/${p}/stat`);
    if (!stat) continue;
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    ticks.set(p, Number(fields[11]) + Number(fields[12]));
  }
  return ticks;
}

// The share of one core (in %) that the run's processes use over `ms`.
async function idleCpu(pid, home, ms) {
  const before = cpuTicks(runProcesses(pid, home));
  await sleep(ms);
  const after = cpuTicks(runProcesses(pid, home));
  let used = 0;
  for (const [p, t] of after) used += t - (before.get(p) ?? 0);
  return (100 * used) / TICKS_PER_SECOND / (ms / 1000);
}

async function mainWindow(display, pid) {
  return waitUntil(
    "the window",
    async () => {
      const ids = await x(display, "xdotool", ["search", "--onlyvisible", "--pid", String(pid)]).catch(() => "");
      return ids.trim().split("\n").filter(Boolean)[0];
    },
    20000,
    100,
  );
}

// Whether the WebGL canvas in the window's bottom-right corner shows its green on screen.
async function canvasOnScreen(display, window) {
  const geometry = await x(display, "xdotool", ["getwindowgeometry", "--shell", window]);
  const size = Object.fromEntries(geometry.trim().split("\n").map((line) => line.split("=")));
  const pixel = await x(display, "import", ["-window", window, "-crop", `1x1+${Number(size.WIDTH) - 32}+${Number(size.HEIGHT) - 32}`, "txt:-"]);
  const rgb = /\((\d+),(\d+),(\d+)/.exec(pixel.split("\n")[1] ?? "");
  return Boolean(rgb) && Number(rgb[1]) < 40 && Number(rgb[2]) > 215 && Number(rgb[3]) < 40;
}

// One start in a world of its own (the report server, an X display, a fresh home): `body` measures
// it; then everything the start left is ended and removed. `env` gives the start's own environment
// from its home.
async function inRun(start, bus, env, body) {
  const server = await startServer();
  await waitForNoOtherInstance();
  const display = await startDisplay();
  const home = makeHome("quorvel-bench-");
  const execAt = Date.now();
  const child = start(display.display, home, bus, env(home));
  const pid = child.child.pid;
  try {
    return await body({ server, display, home, execAt, pid });
  } finally {
    await child.stop();
    // Crash handlers outlive the browser for a moment; none may reach into the next run.
    for (const p of runProcesses(pid, home.root)) {
      try {
        process.kill(p, "SIGKILL");
      } catch {
        // already gone
      }
    }
    await display.stop();
    await server.close();
    home.remove();
  }
}

const measure = (name, start, bus) =>
  inRun(start, bus, () => ({}), async ({ server, display, home, execAt, pid }) => {
    const render = await server.waitFor("first-render", { ms: 60000 });
    const renderedAt = render.value.at;
    // The first seconds on screen, past the page's own start-up, while the focused field's caret
    // still blinks (until the desktop's blink timeout).
    await sleep(Math.max(0, renderedAt + FIRST_IDLE_FROM_MS - Date.now()));
    const firstCpu = await idleCpu(pid, home.root, Math.max(1000, renderedAt + PSS_AFTER_MS - Date.now()));
    await sleep(Math.max(0, renderedAt + PSS_AFTER_MS - Date.now()));
    const mem = memory(runProcesses(pid, home.root));
    await sleep(Math.max(0, renderedAt + SETTLE_MS - Date.now()));
    const visibleCpu = await idleCpu(pid, home.root, IDLE_MS);

    const window = await mainWindow(display.display, pid);
    await x(display.display, "xdotool", ["windowminimize", "--sync", window]);
    await sleep(2000);
    const hiddenCpu = await idleCpu(pid, home.root, IDLE_MS);

    // Back on screen, where the page draws a WebGL canvas that comes and goes; the idle after it
    // shows what a page that has shown a map costs.
    await x(display.display, "xdotool", ["windowactivate", "--sync", window]);
    const webgl = await server.waitFor("webgl", { ms: 15000 }).then((r) => r.value, () => ({ webgl: false, renderer: "no answer" }));
    webgl.shown = webgl.drawn && (await canvasOnScreen(display.display, window));
    await sleep(SETTLE_MS);
    const afterWebglCpu = await idleCpu(pid, home.root, IDLE_MS);
    return { name, startup: renderedAt - execAt, how: render.value.how, ...mem, firstCpu, visibleCpu, hiddenCpu, afterWebglCpu, webgl };
  });

// When each process of a run started (the first of each name, as the kernel shortens it), in ms
// since the epoch: its start in clock ticks after the run's first process, which started at exec.
function processStarts(pid, pids, execAt) {
  const startOf = (p) => {
    const stat = readOrNull(`/proc/${p}/stat`);
    if (!stat) return null;
    return { comm: stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")), ticks: Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[19]) };
  };
  const first = startOf(pid);
  const starts = {};
  for (const p of pids) {
    const s = startOf(p);
    if (!s || !first) continue;
    const at = execAt + ((s.ticks - first.ticks) * 1000) / TICKS_PER_SECOND;
    starts[s.comm] = Math.min(starts[s.comm] ?? Infinity, at);
  }
  return starts;
}

// Times one start for the timeline: the marks the start left, and the page's own timeline.
const marksFileIn = (home) => join(home.root, "startup-marks");
const traceStart = (name, start, bus) =>
  inRun(start, bus, (home) => ({ QUORVEL_STARTUP_TRACE: marksFileIn(home) }), async ({ server, home, execAt, pid }) => {
    const marksFile = marksFileIn(home);
    const render = (await server.waitFor("first-render", { ms: 60000 })).value;
    const fonts = await server.waitFor("fonts-ready", { ms: TRACE_SETTLE_MS }).then((r) => r.value.at, () => null);
    await sleep(Math.max(0, render.at + TRACE_SETTLE_MS - Date.now()));
    const pids = runProcesses(pid, home.root);
    const commands = pids.map((p) => (readOrNull(`/proc/${p}/cmdline`) ?? "").split("\0")[0]);
    const sandboxed = commands.some((c) => /bwrap|xdg-dbus-proxy/.test(c));
    const processes = processStarts(pid, pids, execAt);
    const timeline = startTimeline({ execAt, marks: readMarks(marksFile), render, fontsAt: fonts, processes });
    return { name, startup: render.at - execAt, sandboxed, ...timeline };
  });

// Starts the program with `extra` on top of the environment given on the command line.
const programWith = (extra, program = values.program) => (display, home, bus, more = {}) =>
  startProgram(program, { display, home, env: { DBUS_SESSION_BUS_ADDRESS: bus, ...programEnv, ...extra, ...more } });

// The floor: a bare WebKitGTK window showing the tiny page.
const floor = (display, home, bus, more = {}) =>
  startProgram(values.floor, {
    display,
    home,
    args: [`http://127.0.0.1:${CLIENT_PORT}/floor.html`],
    env: { DBUS_SESSION_BUS_ADDRESS: bus, ...programEnv, ...more },
  });

function chromium(display, home, bus) {
  const child = spawn(chromiumSettings.executable, [
    `--app=http://127.0.0.1:${CLIENT_PORT}/index.html`,
    `--user-data-dir=${join(home.root, "chromium")}`,
    ...chromiumSettings.args, "--window-size=1200,820",
  ], { env: { PATH: process.env.PATH, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: bus, ...home.env }, stdio: "ignore" });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  return {
    child,
    async stop() {
      child.kill("SIGTERM");
      await Promise.race([exited, sleep(5000).then(() => child.kill("SIGKILL"))]);
    },
  };
}

const load = () => loadavg().map((l) => l.toFixed(1)).join(" ");
const loadBefore = load();
const clientServer = await serveClient(values.dist);
const bus = await startSessionBus();
const tray = await startTrayHost(bus.address);
const contenders = values.trace
  ? {
      program: programWith({}),
      ...(values.compare ? { compared: programWith({}, values.compare) } : {}),
      ...(values.floor ? { floor } : {}),
      chromium,
    }
  : { program: programWith({}), composited: programWith({ WEBKIT_FORCE_COMPOSITING_MODE: "1" }), chromium };
const names = Object.keys(contenders);
const results = Object.fromEntries(names.map((name) => [name, []]));
try {
  for (let i = 0; i < runs; i++) {
    // They take turns to go first, so that none always meets a warmer machine.
    const order = names.map((_, k) => names[(i + k) % names.length]);
    for (const name of order) {
      const loadAtStart = loadavg()[0];
      const result = await (values.trace ? traceStart : measure)(name, contenders[name], bus.address);
      results[name].push({ load: loadAtStart, ...result });
    }
  }
} finally {
  await tray.stop();
  await bus.stop();
  clientServer.close();
}
const loadAfter = load();
const ratios = (name) => results[name].map((r, i) => ({ ratio: r.startup / results.chromium[i].startup, quiet: Math.max(r.load, results.chromium[i].load) < QUIET_LOAD }));
const sorted = (list) => [...list].sort((a, b) => a - b);
const median = (list) => {
  const s = sorted(list);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const spread = (list) => `median ${median(list).toFixed(2)} [${sorted(list)[0].toFixed(2)}–${sorted(list).at(-1).toFixed(2)}]`;
const loads = names.flatMap((name) => results[name].map((r) => r.load));

// The headline: exec to first render, the program over Chromium, pair by pair, on a quiet machine.
function headline() {
  const pairs = ratios("program");
  const quiet = pairs.filter((p) => p.quiet).map((p) => p.ratio);
  console.log(`machine: ${cpus().length} cores; load average (1, 5, 15 min) ${loadBefore} before, ${loadAfter} after; 1-min load at the runs' starts ${sorted(loads)[0].toFixed(1)}–${sorted(loads).at(-1).toFixed(1)}`);
  if (quiet.length) {
    console.log(`HEADLINE (quiet machine, load < ${QUIET_LOAD}): exec to first render, program / chromium, pairwise ${spread(quiet)}; slower in ${quiet.filter((r) => r > 1).length} of ${quiet.length} quiet pairs`);
  } else {
    console.log(`NO HEADLINE: every run was taken UNDER LOAD (1-min load ≥ ${QUIET_LOAD}); the figures below are marked so. Run again on a quiet machine.`);
  }
  const loaded = pairs.filter((p) => !p.quiet).map((p) => p.ratio);
  if (loaded.length) console.log(`  under load: program / chromium, pairwise ${spread(loaded)} over ${loaded.length} pairs (a loaded machine slows Chromium more)`);
}

if (values.trace) {
  console.log(`start-up timeline: ${runs} traced starts of each, taking turns, under Xvfb, one session bus with a tray host`);
  headline();
  if (values.compare) {
    const pairs = results.program.map((r, i) => r.startup / results.compared[i].startup);
    console.log(`  program / compared build (${values.compare}), pairwise ${spread(pairs)}`);
  }
  if (results.floor) {
    const pairs = results.program.map((r, i) => ({
      ratio: r.startup / results.floor[i].startup,
      quiet: Math.max(r.load, results.floor[i].load) < QUIET_LOAD,
    }));
    const quiet = pairs.filter((p) => p.quiet).map((p) => p.ratio);
    if (quiet.length) console.log(`  quiet pairs: program / floor, pairwise ${spread(quiet)} over ${quiet.length} pairs`);
    console.log(`  program / floor, pairwise ${spread(pairs.map((p) => p.ratio))} over all ${pairs.length} pairs`);
  }
  const underLoad = loads.some((l) => l >= QUIET_LOAD) ? " (UNDER LOAD: phases stretch; compare columns, not absolute times)" : "";
  console.log(`\ntimeline${underLoad}; columns: ms after exec (+ms since that contender's previous milestone)`);
  printTimeline(results, { compared: "compared", floor: "floor (bare WebKitGTK)", chromium: "chromium --app" });
  const sandbox = names.filter((n) => n !== "chromium").map((n) => `${n} ${results[n].some((r) => r.sandboxed) ? "yes" : "no"}`);
  console.log(`web process sandbox (bubblewrap) seen: ${sandbox.join(", ")}`);
  printResources(results.program[0], "program");
  writeFileSync(join(dirname(values.program), "..", "trace.json"), JSON.stringify(results, null, 1));
  console.log("Shell marks need QUORVEL_STARTUP_TRACE (set by this benchmark only); page marks come from the page's performance timeline.");
  process.exit(0);
}

const mib = (kib) => (kib / 1024).toFixed(1);
const ms = (v) => `${Math.round(v)} ms`;
const pct = (v) => `${v.toFixed(2)}%`;
const ratioText = (a, b) => (Number.isFinite(a / b) ? (a / b).toFixed(2) : "-");
function row(label, key, format) {
  const medians = {};
  const cells = names.map((name) => {
    const list = results[name].map((r) => r[key]);
    medians[name] = median(list);
    return `${format(median(list))} [${format(sorted(list)[0])}–${format(sorted(list).at(-1))}]`.padEnd(32);
  });
  const ratios = `${ratioText(medians.program, medians.chromium)} / ${ratioText(medians.composited, medians.chromium)}`;
  console.log(`${label.padEnd(30)}${cells.join("")}${ratios}`);
}
const pairwise = (name) => ratios(name).map((p) => p.ratio);

console.log(`start-up benchmark: ${runs} runs of each, alternating, under Xvfb, one session bus with a tray host`);
headline();
if (loads.some((l) => l >= QUIET_LOAD)) console.log("(some or all runs UNDER LOAD: their figures are slower and noisier than a quiet machine's)");
if (values["program-env"].length) console.log(`program's environment: ${values["program-env"].join(" ")}`);
console.log(
  `${"median [min–max]".padEnd(30)}${"program".padEnd(32)}${"program, composited".padEnd(32)}${"chromium --app".padEnd(32)}ratios to chromium`,
);
row("exec to first render", "startup", ms);
for (const name of ["program", "composited"]) {
  const pairs = pairwise(name);
  console.log(
    `${`  pairwise ratio, ${name}`.padEnd(30)}median ${median(pairs).toFixed(2)} [${sorted(pairs)[0].toFixed(2)}–${sorted(pairs).at(-1).toFixed(2)}]; ` +
      `slower in ${pairs.filter((r) => r > 1).length} of ${pairs.length} pairs`,
  );
}
row("resident (RSS) at 10 s", "rss", (v) => `${mib(v)} MiB`);
row("proportional (PSS) at 10 s", "pss", (v) => `${mib(v)} MiB`);
row("processes", "processes", (v) => String(v));
row("  of them crash handlers", "crashHandlers", (v) => String(v));
row("idle CPU, shown (2–10 s)", "firstCpu", pct);
row("idle CPU, shown (12–22 s)", "visibleCpu", pct);
row("idle CPU, window minimised", "hiddenCpu", pct);
row("idle CPU, shown, after WebGL", "afterWebglCpu", pct);
for (const name of names) {
  const drawn = results[name].filter((r) => r.webgl.drawn).length;
  const shown = results[name].filter((r) => r.webgl.shown).length;
  console.log(`WebGL (${name}): drew in ${drawn} of ${runs} runs, on screen in ${shown}; renderer "${results[name][0].webgl.renderer}"`);
}
console.log(`first render seen as: ${names.map((name) => `${name} "${results[name][0].how}"`).join(", ")}`);
console.log("CPU is the share of one core; ratios are of the medians, start-up's also per pair.");
