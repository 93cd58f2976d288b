// The real client in the real program against the fake service:
// 1. the page boots from the embedded assets and shows the sign-in page;
// 2. a mechanic signs in by typing into the window and lands on the jobs tab, whose map shows its
//    airport pins (the map is drawn with WebGL);
// 3. the shell's page poll (every 30 seconds) makes the client ask GET /me/alerts with its cursor
//    and the bearer token, and each new alert becomes a desktop notification with its texts; a job
//    offered first to the mechanic with that alert shows on the page as the first-call card with
//    its countdown;
// 4. closing the window hides the program, which keeps running, and the client sends the
//    still-running notice once per device (a second close after reopening sends none).
//   node alert-road.mjs --program <path> --client <client dir> [--out <dir>]
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { spawn } from "node:child_process";
import { makeHome, startDisplay, startProgram, findWindow, waitForNoOtherInstance, x, sleep } from "../whole-program/harness.mjs";
import { accessibleWindow, roadArgs, roadChecks, signInByTyping, startFakeService, startNotificationBus } from "./session.mjs";

const values = roadArgs();
const { failures, check, finish } = roadChecks("alert road");
const show = (value) => JSON.stringify(value);

const MECHANIC = "mia.mechanic@quorvel.test";
const STILL_RUNNING = "Quorvel is still running";

const service = await startFakeService(values.client);
await waitForNoOtherInstance();
const display = await startDisplay();
const bus = await startNotificationBus(display.display);
const home = makeHome();
const env = { DBUS_SESSION_BUS_ADDRESS: bus.address };
const program = startProgram(values.program, { display: display.display, home, env });
const shot = async (name) => {
  if (!values.out) return;
  mkdirSync(values.out, { recursive: true });
  await x(display.display, "import", ["-window", "root", join(values.out, `${name}.png`)]).catch(() => {});
};
const alertPolls = async () =>
  (await service.requests()).filter((r) => r.method === "GET" && r.path === "/api/v1/me/alerts");

try {
  const id = await findWindow(display.display, "Quorvel", 30000);
  // The sign-in page renders from the embedded client: its e-mail field takes the focus.
  const a11y = accessibleWindow(display.display, bus.address, "Quorvel");
  await service.waitUntil(
    "the sign-in page",
    async () => (await a11y.nodes()).some((n) => n.role === "push button" && n.name === "Sign in"),
    30000,
  );
  await shot("alert-road-signin");
  await signInByTyping(display.display, id, MECHANIC);

  const signIn = await service.waitUntil(
    "the sign-in",
    async () => (await service.requests()).find((r) => r.method === "POST" && r.path === "/api/v1/auth/session" && r.status === 200),
    20000,
  );
  check("the sign-in names the device", /Quorvel on /.test(String(signIn.body?.deviceLabel)), show(signIn.body));
  await service.waitUntil(
    "the account",
    async () => (await service.requests()).find((r) => r.path === "/api/v1/me" && r.status === 200),
    20000,
  );
  // The board's map is made with WebGL, however the window draws here; its airport pins are
  // buttons on the page only once the map stands.
  // The pins come in the order the map draws them; the one at Centennial is looked for by its name.
  const pin = await service.waitUntil(
    "a pin on the board's map",
    async () => (await a11y.nodes()).find((n) => n.role === "toggle button" && /^KAPA: \d+ open jobs?/.test(n.name)),
    30000,
  ).catch(async (error) => check("the board's map shows its pins", false, `${error.message}: ${show((await a11y.nodes()).filter((n) => /button/.test(n.role)).map((n) => n.name))}`));
  if (pin) check("a pin names its airport and its jobs", /^KAPA: \d+ open jobs?/.test(pin.description ?? pin.name), show(pin));
  await sleep(1000);
  await shot("alert-road-jobs-tab");

  // A new alert for the mechanic; the shell's poll comes within 30 seconds of its start.
  const before = (await alertPolls()).length;
  await service.addAlert({
    userId: "u-mechanic",
    urgency: "GROUNDED_NOW",
    airport: "KDEN",
    miles: 12.5,
    tail: "N900QV",
    aircraft: "Beechcraft King Air 350",
    at: new Date().toISOString(),
  });
  // The service's own title and body are shown as they come, and as text: markup in a body is
  // escaped for a notification server that reads markup.
  await service.addAlert({
    userId: "u-mechanic",
    title: "Fuel leak <b>now</b>",
    body: "Hangar 3 & 4 <i>east</i>",
    urgency: "WITHIN_24H",
    airport: "KAPA",
    miles: null,
    tail: "N1QV",
    aircraft: "Cessna 182T",
    at: new Date(Date.now() + 1000).toISOString(),
  });
  const polled = await service.waitUntil(
    "a poll with the bearer token",
    async () => (await alertPolls()).slice(before).find((r) => /^Bearer /.test(r.headers.authorization ?? "")),
    45000,
  );
  check("the poll carries the platform header", polled.headers["x-client-platform"] === "windows", show(polled.headers));
  check("the poll carries the version header", polled.headers["x-client-version"] === "0.3.8", show(polled.headers));
  await service.waitUntil(
    "the alert's notification",
    () => bus.notifications().find((n) => n.summary === "Aircraft grounded at KDEN · 13 mi"),
    15000,
  ).then(
    (n) => check("the alert's body", n.body === "N900QV · Beechcraft King Air 350", show(n)),
    (error) => check("the alert reaches a notification", false, `${error.message}: ${show(bus.notifications())}`),
  );

  // A job offered first to the mechanic, with its alert: the client's own first-call poll puts
  // the offer on the page, over the jobs tab, with its countdown running.
  await service.control("POST", "first-call", { mechanic: MECHANIC, job: { tail: "N902QV" } });
  const page = accessibleWindow(display.display, bus.address, "Quorvel");
  const timerText = (nodes) =>
    nodes.map((n) => `${n.name} ${n.text}`.trim()).find((t) => /^\d:\d\d$/.test(t)) ?? null;
  const offered = await service.waitUntil(
    "the first-call card on the page",
    async () => {
      const nodes = await page.nodes();
      const card = nodes.find((n) => n.name === "A job offered to you first");
      return card && timerText(nodes) && nodes;
    },
    30000,
  ).catch((error) => check("the first-call card shows", false, error.message));
  if (offered) {
    check("the card names the job", offered.some((n) => `${n.name} ${n.text}`.includes("N902QV")));
    const first = timerText(offered);
    await sleep(2500);
    const later = timerText(await page.nodes());
    check("the first call counts down", later !== null && later < first, `${first} then ${later}`);
    await shot("alert-road-first-call");
  }

  await service.waitUntil(
    "the service-worded notification",
    () => bus.notifications().find((n) => n.summary === "Fuel leak <b>now</b>"),
    15000,
  ).then(
    (n) => check("markup in a body is escaped", n.body === "Hangar 3 &amp; 4 &lt;i&gt;east&lt;/i&gt;", show(n)),
    (error) => check("the service-worded alert reaches a notification", false, `${error.message}: ${show(bus.notifications())}`),
  );

  // Closing hides the program; it keeps running and explains itself once.
  await x(display.display, "wmctrl", ["-c", "Quorvel"]);
  await service.waitUntil("the still-running notice", () => bus.notifications().find((n) => n.summary === STILL_RUNNING), 15000)
    .catch((error) => check("the still-running notice", false, error.message));
  const visible = async () =>
    (await x(display.display, "xdotool", ["search", "--onlyvisible", "--name", "^Quorvel$"]).catch(() => "")).trim();
  await service.waitUntil("the window to hide", async () => (await visible()) === "", 10000)
    .catch(async () => check("the window is hidden after a close", false, await visible()));
  check("the program keeps running after a close", program.child.exitCode === null);

  // A second launch brings the window back and ends at once; a second close sends no notice.
  const second = spawn(values.program, [], { env: { ...process.env, DISPLAY: display.display, ...home.env, ...env }, stdio: "ignore" });
  const secondExit = await new Promise((resolve) => second.once("exit", (code) => resolve(code)));
  check("a second launch exits 0", secondExit === 0, String(secondExit));
  await findWindow(display.display, "Quorvel", 10000).catch((error) => check("the second launch shows the window", false, error.message));
  await x(display.display, "wmctrl", ["-c", "Quorvel"]);
  // A marker after the second close: an alert, shown at the next poll. By the time its
  // notification comes, the page has handled that close, so a notice would have come before it.
  await service.addAlert({
    userId: "u-mechanic",
    urgency: "GROUNDED_NOW",
    airport: "KBJC",
    miles: 3,
    tail: "N2QV",
    aircraft: "Piper PA-28",
    at: new Date(Date.now() + 2000).toISOString(),
  });
  await service.waitUntil(
    "the marker alert's notification",
    () => bus.notifications().find((n) => n.summary === "Aircraft grounded at KBJC · 3 mi"),
    45000,
  );
  const notices = bus.notifications().filter((n) => n.summary === STILL_RUNNING).length;
  check("the still-running notice is sent once per device", notices === 1, String(notices));
  // The later polls ask from the stored cursor.
  const cursorPolls = (await alertPolls()).filter((r) => r.status === 200 && r.query.since);
  check("later polls carry the cursor", cursorPolls.length > 0);
} catch (error) {
  failures.push(`${error.message}\n${program.output()}`);
} finally {
  await shot("alert-road-end");
  await program.stop();
  await bus.stop();
  await display.stop();
  await service.stop();
  home.remove();
}

finish();
