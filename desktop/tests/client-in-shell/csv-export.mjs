// The real client in the real program against the fake service: an operator saves the spend
// ledger's CSV twice from the page. The shell writes each into the test's own ~/Downloads with
// the service's bytes exactly; the second gets a new name rather than replacing the first; and
// the service's file name, which tries to climb out of the folder, lands as a plain file inside
// Downloads, with nothing written anywhere else.
//   node csv-export.mjs --program <path> --client <client dir> [--out <dir>]
import { existsSync, mkdirSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { parseArgs } from "node:util";
import { makeHome, startDisplay, startProgram, findWindow, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { accessibleWindow, SEED_PASSWORD, signInByTyping, startFakeService, startNotificationBus } from "./session.mjs";

const { values } = parseArgs({ options: { program: { type: "string" }, client: { type: "string" }, out: { type: "string" } } });
const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};

const OPERATOR = "omar.operator@quorvel.test";
const API = "http://127.0.0.1:47801/api/v1";

const service = await startFakeService(values.client);
await waitForNoOtherInstance();
const display = await startDisplay();
const bus = await startNotificationBus(display.display);
const home = makeHome();
const downloads = join(home.root, "Downloads");
const program = startProgram(values.program, { display: display.display, home, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
const shot = async (name) => {
  if (!values.out) return;
  mkdirSync(values.out, { recursive: true });
  await x(display.display, "import", ["-window", "root", join(values.out, `${name}.png`)]).catch(() => {});
};

// The CSV as the service makes it for the operator, asked for straight, beside the page.
async function serviceCsv() {
  const session = await fetch(`${API}/auth/session`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email: OPERATOR, password: SEED_PASSWORD, deviceLabel: "test" }),
  }).then((r) => r.json());
  const answer = await fetch(`${API}/me/spend/csv`, { headers: { Authorization: `Bearer ${session.data.token}` } });
  return (await answer.json()).data;
}

try {
  const id = await findWindow(display.display, "Quorvel", 30000);
  const page = accessibleWindow(display.display, bus.address, "Quorvel");
  const texts = async () => (await page.nodes()).map((n) => `${n.name} ${n.text}`.trim());
  const waitForText = (what, test, ms = 20000) =>
    service.waitUntil(what, async () => (await texts()).find(test), ms);
  const press = async (what, role, start) =>
    service.waitUntil(what, () => page.pressStart(role, start), 20000);

  await service.waitUntil(
    "the sign-in page",
    async () => (await page.nodes()).some((n) => n.role === "push button" && n.name === "Sign in"),
    30000,
  );
  await signInByTyping(display.display, id, OPERATOR);
  await service.waitUntil(
    "the account",
    async () => (await service.requests()).find((r) => r.path === "/api/v1/me" && r.status === 200),
    20000,
  );
  await press("the Account tab", "push button", "Account");
  await press("the spend row", "push button", "Maintenance spend");
  await press("the way into the ledger", "push button", "Every job, and a CSV for your records");
  await waitForText("the ledger's table", (t) => t.startsWith("Total"));

  const expected = await serviceCsv();
  const plain = expected.filename.replace(/^[./]+/, "");
  const numbered = plain.replace(/\.csv$/, " (1).csv");
  check("the seeded name climbs out of the folder", expected.filename.startsWith("../../."), expected.filename);

  await press("the CSV button", "push button", "Save the CSV for your accountant");
  await waitForText("the first saved line", (t) => t.includes(`Saved as ${plain}, in your Downloads.`));
  await shot("csv-export-saved");
  await press("the CSV button again", "push button", "Save the CSV for your accountant");
  await waitForText("the second saved line", (t) => t.includes(`Saved as ${numbered}, in your Downloads.`));

  const saved = existsSync(downloads) ? readdirSync(downloads).sort() : [];
  check("Downloads holds the two files and nothing else", JSON.stringify(saved) === JSON.stringify([numbered, plain].sort()), JSON.stringify(saved));
  for (const name of [plain, numbered]) {
    const path = join(downloads, name);
    check(`${name} holds the service's bytes exactly`, existsSync(path) && readFileSync(path, "utf8") === expected.csv);
  }
  // Nothing landed where the climbing name pointed: the home folder and the folder above it.
  for (const folder of [home.root, dirname(home.root)]) {
    const strays = readdirSync(folder).filter((name) => name.includes("quorvel-spend"));
    check(`nothing saved in ${folder}`, strays.length === 0, JSON.stringify(strays));
  }
} catch (error) {
  failures.push(`${error.message}\n${program.output()}`);
} finally {
  await shot("csv-export-end");
  await program.stop();
  await bus.stop();
  await display.stop();
  await service.stop();
  home.remove();
}

if (failures.length) {
  console.error(`csv export: ${failures.length} failed check(s)\n- ${failures.join("\n- ")}`);
  process.exit(1);
}
console.log("csv export: all checks passed");
