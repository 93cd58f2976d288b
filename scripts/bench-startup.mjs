// The measuring half of scripts/bench-startup: runs the program and Chromium in app mode, each
// in a fresh home on its own Xvfb display, and prints medians and ratios.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import { parseArgs } from "node:util";
import { startServer } from "../desktop/tests/whole-program/server.mjs";
import { makeHome, startDisplay, startProgram, waitForNoOtherInstance, sleep } from "../desktop/tests/whole-program/harness.mjs";

const { values } = parseArgs({ options: { program: { type: "string" }, dist: { type: "string" }, runs: { type: "string" } } });
const runs = Number(values.runs ?? 5);
const CLIENT_PORT = 47803;
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".woff2": "font/woff2", ".woff": "font/woff", ".svg": "image/svg+xml", ".json": "application/json" };

// Serves the client's build output to Chromium, as the program serves it from its assets.
function serveClient(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(dir, path);
    if (!file.startsWith(dir) || !existsSync(file) || path === "/") file = join(dir, "index.html");
    response.setHeader("Content-Type", TYPES[extname(file)] ?? "application/octet-stream");
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(CLIENT_PORT, "127.0.0.1", () => resolve(server)));
}

// Every process of the tree under `pid`, the root included.
function processTree(pid) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      parents.set(Number(entry), ppid);
    } catch {
      // gone meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  return tree;
}

// Resident and proportional memory of a process tree, in KiB.
function memory(pid) {
  let rss = 0, pss = 0, processes = 0;
  for (const p of processTree(pid)) {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, "utf8");
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
      processes++;
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return { rss, pss, processes };
}

async function measure(name, start) {
  const server = await startServer();
  await waitForNoOtherInstance();
  const display = await startDisplay();
  const home = makeHome("quorvel-bench-");
  const execAt = Date.now();
  const child = start(display.display, home);
  try {
    const render = await server.waitFor("first-render", { ms: 60000 });
    await sleep(3000); // settle after load
    return { name, startup: render.value.at - execAt, how: render.value.how, ...memory(child.child.pid) };
  } finally {
    await child.stop();
    await display.stop();
    await server.close();
    home.remove();
  }
}

function chromium(display, home) {
  const child = spawn("chromium", [
    `--app=http://127.0.0.1:${CLIENT_PORT}/index.html`,
    `--user-data-dir=${join(home.root, "chromium")}`,
    "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--window-size=1200,820",
  ], { env: { PATH: process.env.PATH, DISPLAY: display, ...home.env }, stdio: "ignore" });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  return {
    child,
    async stop() {
      child.kill("SIGTERM");
      await Promise.race([exited, sleep(5000).then(() => child.kill("SIGKILL"))]);
    },
  };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const clientServer = await serveClient(values.dist);
const results = { program: [], chromium: [] };
for (let i = 0; i < runs; i++) {
  results.program.push(await measure("program", (display, home) => startProgram(values.program, { display, home })));
  results.chromium.push(await measure("chromium", chromium));
}
clientServer.close();

const summary = {};
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    startup: median(list.map((r) => r.startup)),
    rss: median(list.map((r) => r.rss)),
    pss: median(list.map((r) => r.pss)),
    processes: median(list.map((r) => r.processes)),
    how: list[0].how,
  };
}
const mib = (kib) => (kib / 1024).toFixed(1);
console.log(`start-up benchmark, median of ${runs} runs each, under Xvfb`);
console.log("                      program   chromium --app   program/chromium");
console.log(`exec to first render  ${String(summary.program.startup).padStart(5)} ms   ${String(summary.chromium.startup).padStart(8)} ms   ${(summary.program.startup / summary.chromium.startup).toFixed(2)}`);
console.log(`resident (RSS)        ${mib(summary.program.rss).padStart(5)} MiB  ${mib(summary.chromium.rss).padStart(8)} MiB  ${(summary.program.rss / summary.chromium.rss).toFixed(2)}`);
console.log(`proportional (PSS)    ${mib(summary.program.pss).padStart(5)} MiB  ${mib(summary.chromium.pss).padStart(8)} MiB  ${(summary.program.pss / summary.chromium.pss).toFixed(2)}`);
console.log(`processes             ${String(summary.program.processes).padStart(5)}      ${String(summary.chromium.processes).padStart(8)}`);
console.log(`first render seen as: program "${summary.program.how}", chromium "${summary.chromium.how}"`);
