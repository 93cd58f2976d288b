// Whole-program tests of the shell under attack and at logout, with the real program under Xvfb:
//   exit-on-signals     SIGTERM, SIGINT and SIGHUP end the program as a quit does
//   quit-with-ctrl-q    Ctrl+Q in the window quits
//   window-stays-home   (the probe program) a top-frame navigation to another origin is refused
//                       and handed to the system browser; the app refuses to run framed
//   node hardening.mjs <case> --program <path> [--out <dir>]
import { createServer } from "node:http";
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import {
  findWindow,
  makeHome,
  startDisplay,
  startProgram,
  startSessionBus,
  waitForNoOtherInstance,
  waitUntil,
  SINGLE_INSTANCE_SOCKET,
  x,
} from "./harness.mjs";

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: { program: { type: "string" }, out: { type: "string" } },
});
const [caseName] = positionals;
const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};

// A display, a session bus and a home for one run of the program.
async function withProgram(body, { env = {}, title = "Quorvel" } = {}) {
  await waitForNoOtherInstance();
  const display = await startDisplay();
  const bus = await startSessionBus();
  const home = makeHome();
  const program = startProgram(values.program, {
    display: display.display,
    home,
    env: { DBUS_SESSION_BUS_ADDRESS: bus.address, ...env },
  });
  try {
    const id = await findWindow(display.display, title, 30000);
    await body({ program, home, display: display.display, id });
  } catch (error) {
    check(caseName, false, `${error.message}\n${program.output()}`);
  } finally {
    await program.stop();
    await bus.stop();
    await display.stop();
    home.remove();
  }
}

const stateFile = (home) => join(home.env.XDG_CONFIG_HOME, "com.quorvel.app", ".window-state.json");

// The program ended as a quit ends it: exit code 0, the window state written, the socket gone.
async function checkEndedAsAQuit(what, program, home) {
  const code = await program.exitWithin(20000);
  check(`${what}: exit code 0`, code === 0, String(code));
  const state = existsSync(stateFile(home)) ? JSON.parse(readFileSync(stateFile(home), "utf8")) : null;
  check(`${what}: the window state is written`, state !== null && typeof state.main === "object", JSON.stringify(state));
  check(`${what}: the socket is removed`, !existsSync(SINGLE_INSTANCE_SOCKET));
}

async function exitOnSignals() {
  for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) {
    await withProgram(async ({ program, home }) => {
      await waitUntil("the single-instance socket", () => existsSync(SINGLE_INSTANCE_SOCKET), 10000);
      program.child.kill(signal);
      await checkEndedAsAQuit(signal, program, home);
    });
  }
}

async function quitWithCtrlQ() {
  await withProgram(async ({ program, home, display, id }) => {
    await x(display, "xdotool", ["windowactivate", "--sync", id]);
    await x(display, "xdotool", ["key", "--clearmodifiers", "ctrl+q"]);
    await checkEndedAsAQuit("Ctrl+Q", program, home);
  });
}

// The loopback server of the probe page: its reports, its steps and a foreign page or two.
async function startProbeServer() {
  const reports = [];
  const steps = [];
  const pages = {
    "/away.html": `<!doctype html><title>Away</title><script>
      fetch("/report", { method: "POST", body: JSON.stringify({ name: "away", value: { top: window.top === window.self } }) });
    </script>`,
    "/framer.html": `<!doctype html><title>Framer</title><script>
      const frame = document.createElement("iframe");
      frame.src = "quorvel://localhost/index.html?framed";
      document.documentElement.append(frame);
      fetch("/report", { method: "POST", body: JSON.stringify({ name: "framer", value: {} }) });
    </script>`,
  };
  const server = createServer((request, response) => {
    response.setHeader("Access-Control-Allow-Origin", "*");
    const stepMatch = /^\/step\/(\d+)$/.exec(request.url);
    if (stepMatch) return response.end(JSON.stringify(steps[Number(stepMatch[1])] ?? null));
    if (request.url === "/report" && request.method === "POST") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        reports.push(JSON.parse(body));
        response.end();
      });
      return;
    }
    if (pages[request.url]) {
      response.setHeader("Content-Type", "text/html; charset=utf-8");
      return response.end(pages[request.url]);
    }
    response.statusCode = 404;
    response.end();
  });
  await new Promise((resolve) => server.listen(47801, "127.0.0.1", resolve));
  return {
    reports,
    // The page's next step; answers its number.
    give(action) {
      return steps.push(action) - 1;
    },
    reported: (name, test = () => true) => reports.find((r) => r.name === name && test(r.value)),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

async function windowStaysHome() {
  const server = await startProbeServer();
  // The system browser: a stand-in that notes each address it is given.
  const bin = mkdtempSync(join(tmpdir(), "quorvel-bin-"));
  const opened = join(bin, "opened.txt");
  writeFileSync(join(bin, "xdg-open"), `#!/bin/sh\necho "$@" >> "${opened}"\n`);
  chmodSync(join(bin, "xdg-open"), 0o755);
  const openedAddresses = () => (existsSync(opened) ? readFileSync(opened, "utf8").trim().split("\n") : []);
  try {
    await withProgram(
      async ({ display }) => {
        const home = await waitUntil("the probe in the top frame", () => server.reported("probe", (v) => v.top), 20000);
        check("the probe runs with the bridge", home.value.bridge === "object", JSON.stringify(home.value));

        // A script sends the top frame to another origin: refused. An https address goes to the
        // system browser (here one that cannot be reached from the window); an http one, which the
        // opener never opens, goes nowhere.
        const away = "http://127.0.0.1:47801/away.html";
        const secureAway = "https://127.0.0.1:47801/away.html";
        const afterAway = server.give({ navigate: away });
        await waitUntil("the probe after the refused navigation", () => server.reported("step-done", (v) => v.step === afterAway), 20000);
        server.give({ navigate: secureAway });
        await waitUntil("the address handed to the system browser", () => openedAddresses().includes(secureAway), 20000).catch(
          (error) => {
            throw new Error(`${error.message}; opened ${JSON.stringify(openedAddresses())}; reports ${JSON.stringify(server.reports)}`);
          },
        );
        const stillHome = server.give({ frame: "http://127.0.0.1:47801/framer.html" });
        await waitUntil("the probe, still in the window", () => server.reported("step-done", (v) => v.step === stillHome), 20000);
        check("the http address was not opened", !openedAddresses().includes(away), JSON.stringify(openedAddresses()));

        // A foreign frame frames the app: the app's document shows nothing and runs nothing.
        await waitUntil("the foreign frame's report", () => server.reported("framer"), 20000);
        // Time for a framed app to start and report, as long as the probe takes for two steps.
        for (let i = 0; i < 2; i++) {
          const next = server.give({});
          await waitUntil("the probe's next step", () => server.reported("step-done", (v) => v.step === next), 20000);
        }
        check("no foreign page ran in the top frame", !server.reported("away", (v) => v.top), JSON.stringify(server.reports));
        check("the app did not run framed", !server.reported("probe", (v) => !v.top), JSON.stringify(server.reports));
        if (values.out) await x(display, "import", ["-window", "root", join(values.out, "window-stays-home.png")]).catch(() => {});
      },
      { env: { PATH: `${bin}:${process.env.PATH}` } },
    );
  } finally {
    await server.close();
    rmSync(bin, { recursive: true, force: true });
  }
}

const cases = { "exit-on-signals": exitOnSignals, "quit-with-ctrl-q": quitWithCtrlQ, "window-stays-home": windowStaysHome };
if (!cases[caseName]) {
  console.error(`hardening: no case ${caseName}`);
  process.exit(2);
}
await cases[caseName]();
if (failures.length) {
  console.error(`hardening ${caseName}: ${failures.length} failed check(s)\n- ${failures.join("\n- ")}`);
  process.exit(1);
}
console.log(`hardening ${caseName}: all checks passed`);
