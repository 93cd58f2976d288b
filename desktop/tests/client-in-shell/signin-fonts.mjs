// The sign-in page inside the real program renders with the fonts embedded in the program, under
// the program's page policy: the page's font set holds Newsreader, Archivo and IBM Plex Mono as
// loaded (not failed and not left to a fallback), and 😀 draws in colour in each of the style
// sheet's font stacks (not as a black outline from a system face the stack reaches first), read
// off the window's picture. The program under test embeds the client with a small probe script
// that reports the page's font faces to the fake service once they are ready and then shows the
// emoji row.
//   node signin-fonts.mjs --program <path> --client <client dir> [--out <dir>]
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { makeHome, startDisplay, startProgram, findWindow, waitForNoOtherInstance, waitUntil, x } from "../whole-program/harness.mjs";
import { startFakeService } from "./session.mjs";

const { values } = parseArgs({ options: { program: { type: "string" }, client: { type: "string" }, out: { type: "string" } } });
const failures = [];
const check = (what, ok, detail = "") => {
  if (!ok) failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};
const FAMILIES = ["Newsreader", "Archivo", "IBM Plex Mono"];
// Where the probe draws 😀 in each stack: cells 80 px wide from x = 16, 16 px apart, in the top
// 160 px of the window (the row's 64-px glyphs with room for a title bar above them).
const EMOJI_ROW = ["--font-sans", "--font-display", "--font-mono"].map((stack, i) => ({ stack, x: 16 + i * 96 }));
let loaded = [];

/** Pixels in the cell that are coloured: neither black, white nor a grey. */
async function colouredPixels(picture, cell) {
  const counted = await x(display.display, "convert", [
    picture,
    "-crop",
    `80x160+${cell.x}+0`,
    "+repage",
    "-fx",
    "max(r,max(g,b))-min(r,min(g,b))>0.25",
    "-format",
    "%[fx:round(mean*w*h)]",
    "info:",
  ]);
  return Number(counted);
}

const service = await startFakeService(values.client);
await waitForNoOtherInstance();
const display = await startDisplay();
const home = makeHome();
const program = startProgram(values.program, { display: display.display, home });
let windowId = null;
try {
  windowId = await findWindow(display.display, "Quorvel", 30000);
  const probe = await service.waitUntil(
    "the page's font report",
    async () => (await service.requests()).find((r) => r.path === "/__fonts-probe"),
    30000,
  );
  const faces = JSON.parse(probe.query.faces ?? "[]");
  loaded = faces.filter((f) => f.status === "loaded").map((f) => `${f.family.replaceAll('"', "")} ${f.weight} ${f.style}`);
  for (const family of FAMILIES) {
    const mine = faces.filter((f) => f.family.replaceAll('"', "") === family);
    check(`${family} has faces`, mine.length > 0, JSON.stringify(faces));
    check(`${family} is loaded`, mine.some((f) => f.status === "loaded"), JSON.stringify(mine));
    check(`no ${family} face failed`, !mine.some((f) => f.status === "error"), JSON.stringify(mine));
  }
  mkdirSync(values.out ?? home.root, { recursive: true });
  const picture = join(values.out ?? home.root, "signin-emoji.png");
  let black = EMOJI_ROW.map((cell) => cell.stack);
  await waitUntil(
    "😀 in colour in every stack",
    async () => {
      await x(display.display, "import", ["-window", windowId, picture]);
      const counts = await Promise.all(EMOJI_ROW.map((cell) => colouredPixels(picture, cell)));
      black = EMOJI_ROW.filter((_, i) => counts[i] < 100).map((cell) => cell.stack);
      return black.length === 0;
    },
    15000,
    500,
  ).catch(() => check("😀 draws in colour", false, `without colour in ${black.join(", ")} (${picture})`));
} catch (error) {
  failures.push(`${error.message}\n${program.output()}`);
} finally {
  if (values.out && windowId) {
    // The window is kept as drawn: shots are taken until the page shows more than a plain ground (the sign-in page with its glow has some 700 colours, the plain page before the client boots a few dozen).
    mkdirSync(values.out, { recursive: true });
    const file = join(values.out, "signin-fonts.png");
    await waitUntil(
      "the drawn window",
      async () => {
        await x(display.display, "import", ["-window", windowId, file]).catch(() => {});
        const colours = await x(display.display, "identify", ["-format", "%k", file]).catch(() => "0");
        return Number(colours) > 400;
      },
      15000,
      500,
    ).catch(() => {});
  }
  await program.stop();
  await display.stop();
  await service.stop();
  // The program's web processes may hold files in the home a while after it ends on a busy machine.
  await waitUntil(
    "the home's removal",
    () => {
      try {
        home.remove();
        return true;
      } catch {
        return false;
      }
    },
    15000,
  ).catch((error) => failures.push(error.message));
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`the sign-in page renders with the embedded fonts: ${loaded.join(", ")}`);
