// Whole-program tests of the shell under attack and at logout, with the real program under Xvfb:
//   exit-on-signals     every signal that would end the program (SIGTERM, SIGINT, SIGHUP, SIGUSR1...)
//                       ends it as a quit does
//   exit-on-real-time-signals  so do the real-time ones, the web engine's own among them
//   quit-with-ctrl-q    Ctrl+Q in the window quits
//   window-stays-home   (the probe program) a top-frame navigation to another origin is refused,
//                       a clicked https one handed to the system browser; the app refuses to run framed
//   refused-pages-never-requested  (the probe program) no way in sends a request to a foreign
//                       site, no site (the service included) may ask for a password, and the app
//                       goes on answering
//   page-process-crash  (the probe program) the app comes back when the engine's page process
//                       crashes; when it keeps crashing, the window's own page says so and its
//                       "Try again" and "Quit" work
//   large-download      (the probe program) a 200 MiB file export is written to the Downloads folder
//                       as it comes, not held in the shell's memory; one past the cap is cancelled
//                       and a kill in the middle of one leaves nothing there
//   node hardening.mjs <case> --program <path> [--out <dir>]
import { execFile } from "node:child_process";
import { createServer } from "node:http";
import { chmodSync, existsSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs, promisify } from "node:util";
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

// Every signal whose default would end the program, sent from outside, ends it as a quit does.
const EXIT_SIGNALS = ["SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSTKFLT"];
// The real-time ones by number (the C library keeps 32 and 33: SIGRTMIN is 34, SIGRTMAX 64).
// SIGRTMIN + 2 is the one the web engine pauses its own threads with inside the program.
const SIGRTMIN = 34;
const REAL_TIME_EXIT_SIGNALS = [0, 1, 2, 3, 16, 30].map((n) => ({ name: `SIGRTMIN+${n}`, number: SIGRTMIN + n }));

async function endsAsAQuitOn(signals) {
  for (const signal of signals) {
    const { name, number } = typeof signal === "string" ? { name: signal, number: signal } : signal;
    await withProgram(async ({ program, home }) => {
      await waitUntil("the single-instance socket", () => existsSync(SINGLE_INSTANCE_SOCKET), 10000);
      // By number: a child process's kill knows no real-time signal by name or number.
      process.kill(program.child.pid, number);
      await checkEndedAsAQuit(name, program, home);
    });
  }
}

const exitOnSignals = () => endsAsAQuitOn(EXIT_SIGNALS);
const exitOnRealTimeSignals = () => endsAsAQuitOn(REAL_TIME_EXIT_SIGNALS);

async function quitWithCtrlQ() {
  await withProgram(async ({ program, home, display, id }) => {
    await x(display, "xdotool", ["windowactivate", "--sync", id]);
    await x(display, "xdotool", ["key", "--clearmodifiers", "ctrl+q"]);
    await checkEndedAsAQuit("Ctrl+Q", program, home);
  });
}

// The loopback server of the probe page, at the service's origin: its reports, its steps, and the
// service's pages the probe frames or visits.
async function startProbeServer() {
  const reports = [];
  const steps = [];
  let handedOut = 0;
  const report = (name, value = "{}") =>
    `fetch("/report", { method: "POST", body: JSON.stringify({ name: ${JSON.stringify(name)}, value: ${value} }) });`;
  const pages = {
    "/away.html": `<!doctype html><title>Away</title><script>${report("away", "{ top: window.top === window.self }")}</script>`,
    "/framer.html": `<!doctype html><title>Framer</title><script>
      const frame = document.createElement("iframe");
      frame.src = "quorvel://localhost/index.html?framed";
      document.documentElement.append(frame);
      ${report("framer")}
    </script>`,
    // A link over the whole page, for one real click: where it leads comes in the query.
    "/click.html": `<!doctype html><title>Click</title><style>a{position:fixed;inset:0}</style>
      <a id="link">follow</a><script>
      const query = new URLSearchParams(location.search);
      const link = document.getElementById("link");
      link.href = query.get("to");
      if (query.get("target")) link.target = query.get("target");
      link.addEventListener("click", () => { ${report("clicked", "{ to: link.href }")} }, true);
      ${report("click-ready", "{ to: link.href }")}
    </script>`,
  };
  const server = createServer((request, response) => {
    response.setHeader("Access-Control-Allow-Origin", "*");
    const url = new URL(request.url, "http://127.0.0.1");
    if (url.pathname === "/step/next") {
      const step = handedOut < steps.length ? { id: handedOut, action: steps[handedOut++] } : null;
      return response.end(JSON.stringify(step));
    }
    if (url.pathname === "/redirect") {
      response.writeHead(302, { Location: url.searchParams.get("to") });
      return response.end();
    }
    if (request.url === "/report" && request.method === "POST") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        const report = JSON.parse(body);
        reports.push(report);
        // A fresh probe in the top frame takes over from the first step not done yet, which the
        // document before it may have taken as it went.
        if (report.name === "probe" && report.value.top) {
          const done = new Set(reports.filter((r) => r.name === "step-done").map((r) => r.value.step));
          handedOut = 0;
          while (done.has(handedOut)) handedOut++;
        }
        response.end();
      });
      return;
    }
    // The service's own origin asking for a password: the app never uses HTTP authentication.
    // The answer's page says when it is shown, as it is once the challenge is cancelled.
    if (url.pathname.startsWith("/auth/")) {
      response.writeHead(401, {
        "WWW-Authenticate": 'Basic realm="Quorvel: sign in again to keep your jobs"',
        "Content-Type": "text/html; charset=utf-8",
      });
      return response.end(`<!doctype html><title>Refused</title><script>${report("auth-page", "{ path: location.pathname }")}</script>`);
    }
    if (pages[url.pathname]) {
      response.setHeader("Content-Type", "text/html; charset=utf-8");
      return response.end(pages[url.pathname]);
    }
    response.statusCode = 404;
    response.end();
  });
  await new Promise((resolve) => server.listen(47801, "127.0.0.1", resolve));
  const probe = {
    reports,
    // Hands the probe its next step; answers the step's number.
    give(action) {
      return steps.push(action) - 1;
    },
    reported: (name, test = () => true) => reports.find((r) => r.name === name && test(r.value)),
    // Carries out one step and waits until the probe in the top frame has taken the one after it:
    // the app's document still answers, whether it stayed or the shell loaded it again.
    async step(action, what) {
      probe.give(action);
      const marker = probe.give({});
      await waitUntil(`the probe after ${what}`, () => probe.reported("step-done", (v) => v.step === marker), 20000).catch(
        (error) => {
          throw new Error(`${error.message}; reports ${JSON.stringify(reports)}`);
        },
      );
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
  return probe;
}

// A site that is neither the app's nor one it frames, on its own port: it notes every request.
const FOREIGN = "http://127.0.0.1:47803";
async function startForeignServer() {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(request.url);
    response.setHeader("Content-Type", "text/html; charset=utf-8");
    response.end(`<!doctype html><title>Foreign</title><p>foreign</p>`);
  });
  await new Promise((resolve) => server.listen(47803, "127.0.0.1", resolve));
  return { requests, close: () => new Promise((resolve) => server.close(resolve)) };
}

// One real click in the middle of the window, on a frame laid over all of it.
async function clickThroughAFrame(server, display, id, { to, target }) {
  const query = new URLSearchParams({ to, ...(target ? { target } : {}) });
  const frame = `http://127.0.0.1:47801/click.html?${query}`;
  const ready = server.reports.length;
  server.give({ frame, fill: true });
  await waitUntil("the frame's link", () => server.reports.slice(ready).some((r) => r.name === "click-ready"), 20000);
  await x(display, "xdotool", ["windowactivate", "--sync", id]);
  await x(display, "xdotool", ["mousemove", "--window", id, "300", "300", "click", "1"]);
  await waitUntil("the click in the frame", () => server.reports.slice(ready).some((r) => r.name === "clicked"), 20000);
  await server.step({ unframe: true }, `a click on ${to}`);
}

// The system browser: a stand-in that notes each address it is given.
function standInBrowser() {
  const bin = mkdtempSync(join(tmpdir(), "quorvel-bin-"));
  const opened = join(bin, "opened.txt");
  writeFileSync(join(bin, "xdg-open"), `#!/bin/sh\necho "$@" >> "${opened}"\n`);
  chmodSync(join(bin, "xdg-open"), 0o755);
  return {
    env: { PATH: `${bin}:${process.env.PATH}` },
    opened: () => (existsSync(opened) ? readFileSync(opened, "utf8").trim().split("\n") : []),
    remove: () => rmSync(bin, { recursive: true, force: true }),
  };
}

async function windowStaysHome() {
  const server = await startProbeServer();
  const browser = standInBrowser();
  try {
    await withProgram(
      async ({ display, id }) => {
        const home = await waitUntil("the probe in the top frame", () => server.reported("probe", (v) => v.top), 20000);
        check("the probe runs with the bridge", home.value.bridge === "object", JSON.stringify(home.value));

        // A script sends the top frame to a page of the service: its answer is never shown there,
        // and the app goes on. An https address that the user clicks goes to the system browser;
        // an http one, which the opener never opens, goes nowhere.
        const away = "http://127.0.0.1:47801/away.html";
        const secureAway = "https://127.0.0.1:47801/away.html";
        await server.step({ navigate: away }, "the refused navigation");
        await clickThroughAFrame(server, display, id, { to: secureAway, target: "_top" });
        await waitUntil("the address handed to the system browser", () => browser.opened().includes(secureAway), 20000).catch(
          (error) => {
            throw new Error(`${error.message}; opened ${JSON.stringify(browser.opened())}; reports ${JSON.stringify(server.reports)}`);
          },
        );
        await server.step({ frame: "http://127.0.0.1:47801/framer.html" }, "a frame of the service");
        check("the http address was not opened", !browser.opened().includes(away), JSON.stringify(browser.opened()));

        // A foreign frame frames the app: the app's document shows nothing and runs nothing.
        await waitUntil("the foreign frame's report", () => server.reported("framer"), 20000);
        // Time for a framed app to start and report, as long as the probe takes for two steps.
        for (let i = 0; i < 2; i++) await server.step({}, "an empty step");
        check("no foreign page ran in the top frame", !server.reported("away", (v) => v.top), JSON.stringify(server.reports));
        check("the app did not run framed", !server.reported("probe", (v) => !v.top), JSON.stringify(server.reports));
        if (values.out) await x(display, "import", ["-window", "root", join(values.out, "window-stays-home.png")]).catch(() => {});
      },
      { env: browser.env },
    );
  } finally {
    await server.close();
    browser.remove();
  }
}

// Every way a page could be sent to a site the app does not know: not one request reaches it, no
// password dialog shows, and the app goes on answering.
async function refusedPagesNeverRequested() {
  const server = await startProbeServer();
  const foreign = await startForeignServer();
  const browser = standInBrowser();
  const service = "http://127.0.0.1:47801";
  const redirect = (to) => `${service}/redirect?${new URLSearchParams({ to })}`;
  try {
    await withProgram(
      async ({ display, id }) => {
        await waitUntil("the probe in the top frame", () => server.reported("probe", (v) => v.top), 20000);

        // One click in a frame of the service's origin, for the top frame and for the frame itself.
        await clickThroughAFrame(server, display, id, { to: `${FOREIGN}/frame-click-top`, target: "_top" });
        await clickThroughAFrame(server, display, id, { to: `${FOREIGN}/frame-click` });
        // A same-window http link in the app's document, and a script of the app's origin.
        await server.step({ link: `${FOREIGN}/link` }, "an http link");
        await server.step({ navigate: `${FOREIGN}/script` }, "a script's navigation");
        // Redirects from the service's origin: elsewhere, to data:, to file:, to the app's scheme.
        await server.step({ navigate: redirect(`${FOREIGN}/redirected`) }, "a redirect elsewhere");
        await server.step({ frame: redirect(`${FOREIGN}/redirected-frame`) }, "a frame's redirect elsewhere");
        await server.step({ unframe: true }, "the frame removed");
        await server.step({ navigate: redirect("data:text/html,<p>data</p>") }, "a redirect to data:");
        await server.step({ navigate: redirect("file:///etc/hostname") }, "a redirect to file:");
        await server.step({ navigate: redirect("quorvel://localhost/missing-page.png") }, "a redirect to a missing app page");
        await server.step({ navigate: "quorvel://evil/index.html" }, "the app's scheme under another host");

        // The service's own password request in a frame of the service: the challenge is answered
        // without credentials before a dialog shows, so the frame shows the 401 page at once (with
        // a dialog it would wait for someone to answer). Only a page of the window or of a frame
        // can raise the challenge: the engine asks no password for an image, a script or a fetch
        // (they end with the 401 whatever the shell does), so there is nothing of the shell's to
        // check for them.
        await server.step({ frame: `${service}/auth/frame.html` }, "the service's password request in a frame");
        const shown = await waitUntil("the 401 page in the frame", () => server.reported("auth-page", (v) => v.path === "/auth/frame.html"), 20000).catch(
          () => null,
        );
        check("the service's password request for a frame is refused at once", shown !== null, JSON.stringify(server.reports));
        await server.step({ unframe: true }, "the frame removed");
        // The same request reached through a redirect of the service's origin.
        await server.step({ frame: redirect(`${service}/auth/redirected.html`) }, "a redirect to the service's password request");
        const redirected = await waitUntil(
          "the redirected 401 page in the frame",
          () => server.reported("auth-page", (v) => v.path === "/auth/redirected.html"),
          20000,
        ).catch(() => null);
        check("the service's password request after a redirect is refused at once", redirected !== null, JSON.stringify(server.reports));
        await server.step({ unframe: true }, "the frame removed");

        check("the foreign site received no request", foreign.requests.length === 0, JSON.stringify(foreign.requests));
        check("nothing was handed to the system browser", browser.opened().length === 0, JSON.stringify(browser.opened()));
        const last = server.reports.filter((r) => r.name === "probe").at(-1);
        check("the app is in the top frame", last?.value.top === true && last.value.href.startsWith("quorvel://localhost/"), JSON.stringify(last));
        if (values.out) await x(display, "import", ["-window", "root", join(values.out, "refused-pages-never-requested.png")]).catch(() => {});
      },
      { env: browser.env },
    );
  } finally {
    await server.close();
    await foreign.close();
    browser.remove();
  }
}

// The engine's page processes of the program: its children running the web process.
async function pageProcesses(program) {
  const { stdout } = await promisify(execFile)("ps", ["-o", "pid=,args=", "--ppid", String(program.child.pid)]);
  return stdout
    .split("\n")
    .filter((line) => line.includes("WebKitWebProcess"))
    .map((line) => Number(line.trim().split(/\s+/)[0]));
}

async function pageProcessCrash() {
  const server = await startProbeServer();
  try {
    await withProgram(async ({ program, home, display, id }) => {
      const tops = () => server.reports.filter((r) => r.name === "probe" && r.value.top).length;
      const logged = (text) => program.output().split(text).length - 1;
      const crash = async (what) => {
        const pids = await waitUntil(`the page process ${what}`, () => pageProcesses(program).then((p) => p.length && p), 20000);
        for (const pid of pids) process.kill(pid, "SIGKILL");
      };
      // Crashes in a row: each time the app is loaded again and runs in the top frame.
      const crashAndComeBack = async (what) => {
        const before = tops();
        await crash(`before ${what}`);
        await waitUntil(`the app loaded again after ${what}`, () => tops() > before, 20000).catch((error) => {
          throw new Error(`${error.message}\n${program.output()}`);
        });
      };
      const stopped = "crashed again; the window says it stopped working";
      // One more within the minute: the page keeps crashing, and the window says it stopped
      // working instead of loading the app again.
      const crashUntilStopped = async (what) => {
        const before = tops();
        const times = logged(stopped);
        await crash(`before ${what}`);
        await waitUntil(`${what} logged`, () => logged(stopped) === times + 1, 20000);
        // Time for the app to come back if it were loaded again, and for the window's page to show.
        await new Promise((resolve) => setTimeout(resolve, 3000));
        check(`after ${what}, the app is not loaded again`, tops() === before, JSON.stringify(server.reports));
        check(`after ${what}, the program runs on`, program.child.exitCode === null, program.output());
      };
      // The window's page has no script: its buttons are pressed by keyboard, "Try again" holding
      // the focus as the page opens and "Quit" the next control, until what they do is done.
      const pressUntil = async (keys, what, done) => {
        await x(display, "xdotool", ["windowactivate", "--sync", id]);
        await waitUntil(what, async () => {
          if (await done()) return true;
          await x(display, "xdotool", ["key", "--clearmodifiers", ...keys]);
          await new Promise((resolve) => setTimeout(resolve, 1000));
          return done();
        }, 20000);
      };

      await waitUntil("the probe in the top frame", () => tops() === 1, 20000);
      for (let n = 1; n <= 3; n++) await crashAndComeBack(`crash ${n}`);
      check("the crashes are logged", logged("The page's process crashed; the app is loaded again") === 3, program.output());
      await crashUntilStopped("crash 4");
      if (values.out) await x(display, "import", ["-window", "root", join(values.out, "page-process-crash.png")]).catch(() => {});

      // "Try again" brings the app back, and a crash after it is mended as the first ones were.
      await pressUntil(["Return"], "the app back after Try again", () => tops() === 5);
      for (let n = 5; n <= 7; n++) await crashAndComeBack(`crash ${n}, after Try again`);
      await crashUntilStopped("crash 8, stopped again");
      // "Quit" ends the program as a quit does.
      await pressUntil(["Tab", "Return"], "the program ended by Quit", () => program.child.exitCode !== null);
      check("Try again was pressed only once", tops() === 8, JSON.stringify(server.reports));
      await checkEndedAsAQuit("Quit", program, home);
    });
  } finally {
    await server.close();
  }
}

// The proportional set size of a process, in bytes: its own memory and its share of what it shares.
const pss = (pid) => Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))[1]) * 1024;
const MiB = 1 << 20;

// The file a process holds open in `folder` that has no name there (yet), with its size so far.
function unnamedFileIn(pid, folder) {
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    const target = (() => {
      try {
        return readlinkSync(`/proc/${pid}/fd/${fd}`);
      } catch {
        return "";
      }
    })();
    if (target.startsWith(`${folder}/`) && target.endsWith(" (deleted)")) {
      try {
        return { fd, size: statSync(`/proc/${pid}/fd/${fd}`).size };
      } catch {
        // closed meanwhile
      }
    }
  }
  return null;
}

async function largeDownload() {
  const server = await startProbeServer();
  try {
    // A file as large as a long export, written while the shell's memory is watched.
    await withProgram(async ({ program, home }) => {
      const downloads = join(home.root, "Downloads");
      await waitUntil("the probe in the top frame", () => server.reported("probe", (v) => v.top), 20000);
      const before = pss(program.child.pid);
      let most = before;
      const saved = join(downloads, "large.bin");
      server.give({ download: { name: "large.bin", mib: 200 } });
      await waitUntil("the large file saved", () => {
        most = Math.max(most, pss(program.child.pid));
        return existsSync(saved);
      }, 120000, 50).catch((error) => {
        throw new Error(`${error.message}\n${program.output()}`);
      });
      check("the file is whole", statSync(saved).size === 200 * MiB, String(statSync(saved).size));
      const grew = (most - before) / MiB;
      console.log(`the shell's memory (PSS) grew by ${grew.toFixed(1)} MiB while saving 200 MiB`);
      check("the shell's memory grows by less than 20 MiB", grew < 20, `${grew.toFixed(1)} MiB`);
      check("nothing else is in the Downloads folder", readdirSync(downloads).join() === "large.bin", readdirSync(downloads).join());

      // One past the most a download may hold: cancelled as it grows, and nothing of it kept.
      const refused = "Could not save too-large.bin: it is larger than 512 MiB, the most a download may be";
      server.give({ download: { name: "too-large.bin", mib: 513 } });
      await waitUntil("the too large file refused", () => program.output().includes(refused), 120000).catch((error) => {
        throw new Error(`${error.message}\n${program.output()}`);
      });
      await waitUntil("the too large file let go", () => !unnamedFileIn(program.child.pid, downloads), 20000).catch(() =>
        check("the too large file is let go", false),
      );
      check("nothing of the too large file is kept", readdirSync(downloads).join() === "large.bin", readdirSync(downloads).join());
    });
    // The shell killed in the middle of one: the file never had a name in the folder, and nothing
    // of it waits in a temporary folder either.
    const temporary = mkdtempSync(join(tmpdir(), "quorvel-tmp-"));
    await withProgram(async ({ program, home }) => {
      const downloads = join(home.root, "Downloads");
      await waitUntil("the probe in the top frame", () => server.reported("probe", (v) => v.top), 20000);
      server.give({ download: { name: "killed.bin", mib: 200 } });
      const incoming = await waitUntil("the download under way", () => {
        const file = unnamedFileIn(program.child.pid, downloads);
        return file && file.size > 0 && file;
      }, 60000, 20);
      program.child.kill("SIGKILL");
      await program.exitWithin(10000);
      check("the download was cut short", incoming.size < 200 * MiB, String(incoming.size));
      const left = existsSync(downloads) ? readdirSync(downloads) : [];
      check("a killed download leaves nothing in the Downloads folder", left.length === 0, left.join());
      // (The tray's icon may be left there: a file of a few bytes.)
      const large = readdirSync(temporary, { recursive: true }).filter((name) => statSync(join(temporary, name)).size >= MiB);
      check("a killed download leaves nothing in the temporary folder", large.length === 0, large.join());
    }, { env: { TMPDIR: temporary } }).finally(() => rmSync(temporary, { recursive: true, force: true }));
  } finally {
    await server.close();
  }
}

const cases = {
  "exit-on-signals": exitOnSignals,
  "exit-on-real-time-signals": exitOnRealTimeSignals,
  "quit-with-ctrl-q": quitWithCtrlQ,
  "window-stays-home": windowStaysHome,
  "refused-pages-never-requested": refusedPagesNeverRequested,
  "page-process-crash": pageProcessCrash,
  "large-download": largeDownload,
};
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
