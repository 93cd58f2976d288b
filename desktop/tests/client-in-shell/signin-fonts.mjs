// The sign-in page inside the real program renders with the fonts embedded in the program, under
// the program's page policy: the page's font set holds Newsreader, Archivo and IBM Plex Mono as
// loaded (not failed and not left to a fallback). The program under test embeds the client with a
// small probe script that reports the page's font faces to the fake service once they are ready.
//   node signin-fonts.mjs --program <path> --client <client dir> [--out <dir>]
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { makeHome, startDisplay, startProgram, findWindow, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { startFakeService } from "./session.mjs";

const { values } = parseArgs({ options: { program: { type: "string" }, client: { type: "string" }, out: { type: "string" } } });
const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};
const FAMILIES = ["Newsreader", "Archivo", "IBM Plex Mono"];

const service = await startFakeService(values.client);
await waitForNoOtherInstance();
const display = await startDisplay();
const home = makeHome();
const program = startProgram(values.program, { display: display.display, home });
try {
  await findWindow(display.display, "Quorvel", 30000);
  const probe = await service.waitUntil(
    "the page's font report",
    async () => (await service.requests()).find((r) => r.path === "/__fonts-probe"),
    30000,
  );
  const faces = JSON.parse(probe.query.faces ?? "[]");
  for (const family of FAMILIES) {
    const mine = faces.filter((f) => f.family.replaceAll('"', "") === family);
    check(`${family} has faces`, mine.length > 0, JSON.stringify(faces));
    check(`${family} is loaded`, mine.some((f) => f.status === "loaded"), JSON.stringify(mine));
    check(`no ${family} face failed`, !mine.some((f) => f.status === "error"), JSON.stringify(mine));
  }
} catch (error) {
  failures.push(`${error.message}\n${program.output()}`);
} finally {
  if (values.out) {
    mkdirSync(values.out, { recursive: true });
    await x(display.display, "import", ["-window", "root", join(values.out, "signin-fonts.png")]).catch(() => {});
  }
  await program.stop();
  await display.stop();
  await service.stop();
  home.remove();
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("the sign-in page renders with the embedded fonts");
