// The real client in the real program against the fake service: an operator without a saved
// card posts a job, and the card-hold page's address reaches the desktop's browser exactly as the
// service gave it. The browser is a stand-in set as this home's default for https addresses (a
// desktop entry named in mimeapps.list, as a desktop's settings would make it), so the address
// travels the whole road: page, shell opener, xdg-open, the desktop's choice of browser.
//   node card-hold-road.mjs --program <path> --client <client dir> [--out <dir>]
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { makeHome, startDisplay, startProgram, startSessionBus, findWindow, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { accessibleWindow, roadArgs, roadChecks, signInByTyping, startFakeService } from "./session.mjs";

const values = roadArgs();
const { failures, check, finish } = roadChecks("card-hold road");
const show = (value) => JSON.stringify(value);

// The seeded operator with two-step sign-in has no card on file, so a post asks for a card hold.
const OPERATOR = "tess.twostep@quorvel.test";
const MFA_CODE = "123456";
// The stand-in hands out its own page for the hold, on the service's origin.
const CARD_HOLD = /^http:\/\/127\.0\.0\.1:47801\/provider\/[^/]+$/;
// The form's fields as typed, each with the sign that the look-up its text sets off has answered
// (waited for, so that no answer lands in a field after the test has typed into it).
const FIELDS = [
  { role: "entry", name: "Tail number", text: "N208KC", answered: "FAA registry: Cessna 208B" },
  { role: "combo box", name: "Airport", text: "KAPA", answered: "the middle of KAPA stands in" },
  { role: "entry", name: "Aircraft type", text: "Cessna 208B Grand Caravan" },
  { role: "entry", name: "What's wrong?", text: "Prop de-ice boot delaminating on blade 2." },
  { role: "entry", name: "Contact phone", text: "720 555 0142" },
];

// A stand-in browser, the default for http and https addresses in this home only: it writes each
// address it is started with on a line of `opened` in the home.
function installStandInBrowser(home) {
  const bin = join(home.root, "bin");
  const record = join(home.root, "opened");
  const applications = join(home.env.XDG_DATA_HOME, "applications");
  mkdirSync(bin, { recursive: true });
  mkdirSync(applications, { recursive: true });
  const browser = join(bin, "stand-in-browser");
  writeFileSync(browser, `#!/bin/sh\nfor address in "$@"; do printf '%s\\n' "$address" >> '${record}'; done\n`);
  chmodSync(browser, 0o755);
  writeFileSync(
    join(applications, "stand-in-browser.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Stand-in browser",
      `Exec=${browser} %u`,
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;",
      "NoDisplay=true",
      "",
    ].join("\n"),
  );
  writeFileSync(
    join(home.env.XDG_CONFIG_HOME, "mimeapps.list"),
    [
      "[Default Applications]",
      "x-scheme-handler/http=stand-in-browser.desktop",
      "x-scheme-handler/https=stand-in-browser.desktop",
      "text/html=stand-in-browser.desktop",
      "",
    ].join("\n"),
  );
  return () => (existsSync(record) ? readFileSync(record, "utf8").split("\n").filter(Boolean) : []);
}

const service = await startFakeService(values.client);
await waitForNoOtherInstance();
const display = await startDisplay();
const bus = await startSessionBus();
const home = makeHome();
const opened = installStandInBrowser(home);
const program = startProgram(values.program, { display: display.display, home, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
const shot = async (name) => {
  if (!values.out) return;
  mkdirSync(values.out, { recursive: true });
  await x(display.display, "import", ["-window", "root", join(values.out, `${name}.png`)]).catch(() => {});
};
const requests = (method, path) =>
  service.requests().then((all) => all.filter((r) => r.method === method && (typeof path === "string" ? r.path === path : path.test(r.path))));

const page = accessibleWindow(display.display, bus.address, "Quorvel");
// What the window shows, for a failure's message.
const showing = async () =>
  (await page.nodes()).filter((n) => n.name || n.text).map((n) => `${n.role}: ${n.name || n.text}`).join(" | ");

try {
  const id = await findWindow(display.display, "Quorvel", 30000);
  // A node of `role` whose name starts with `name`, in any case (labels may be styled in capitals).
  const shows = (role, name) => async () =>
    (await page.nodes()).some((n) => n.role === role && n.name.toLowerCase().startsWith(name.toLowerCase()));
  await service.waitUntil("the sign-in page", shows("push button", "Sign in"), 30000);
  await signInByTyping(display.display, id, OPERATOR);
  // The code step's field takes the focus as it shows.
  await service.waitUntil("the code step", shows("entry", "Authentication code"), 20000);
  await x(display.display, "xdotool", ["type", "--delay", "20", MFA_CODE]);
  await x(display.display, "xdotool", ["key", "Return"]);
  await service.waitUntil("the operator's jobs", shows("push button", "Post an AOG"), 20000);

  check("the form opens", await page.press("push button", "Post an AOG"));
  await service.waitUntil("the job form", shows("entry", "Tail number"), 20000);
  for (const { role, name, text, answered } of FIELDS) {
    check(`${name} takes the focus`, await page.focus(role, name));
    // Whatever a look-up put in the field gives way to what is typed.
    await x(display.display, "xdotool", ["key", "ctrl+a"]);
    await x(display.display, "xdotool", ["type", "--delay", "20", text]);
    if (answered) {
      await service.waitUntil(`the look-up of ${text}`, async () => (await page.nodes()).some((n) => `${n.name} ${n.text} ${n.description}`.includes(answered)), 20000);
    }
  }
  await shot("card-hold-road-form");
  check("the post is pressed", await page.press("push button", "Post to the board"));

  const [post] = await service.waitUntil("the post", () => requests("POST", "/api/v1/jobs").then((r) => r.length > 0 && r), 20000);
  check("the service takes the post", post.status === 201, show(post));
  const typed = { tailNumber: "N208KC", airportCode: "KAPA", aircraftMakeModel: "Cessna 208B Grand Caravan" };
  check("the post carries the typed job", Object.entries(typed).every(([k, v]) => post.body?.[k] === v), show(post.body));
  const addresses = await service.waitUntil("the stand-in browser", () => opened().length > 0 && opened(), 20000);
  check("the browser is started once, with one address", addresses.length === 1, show(addresses));
  check("the browser gets the card-hold address", CARD_HOLD.test(addresses[0] ?? ""), show(addresses));
  // The page behind the address asks for the hold on the job just posted.
  const holdPage = await fetch(addresses[0]).then((r) => r.text(), (error) => error.message);
  check("the card-hold page is for the posted job", holdPage.includes("Put a hold on your card") && holdPage.includes("N208KC at KAPA"), holdPage);
  // The new job then opens in the window: the page asks for a job after the post.
  await service.waitUntil("the new job's page", () => requests("GET", /^\/api\/v1\/jobs\/[^/]+$/).then((r) => r.at(-1)), 20000)
    .catch((error) => check("the new job opens", false, error.message));
  await shot("card-hold-road-job");
} catch (error) {
  failures.push(`${error.message}\nthe window shows: ${await showing()}\n${program.output()}`);
} finally {
  await program.stop();
  await bus.stop();
  await display.stop();
  await service.stop();
  home.remove();
}

finish();
