// Prints the client's initial load: the scripts and style sheets that client/dist/index.html
// pulls in at once (entry and preloaded modules), raw and brotli-compressed, and beside them the
// chunks loaded only on demand, the map library among them; then the font files that Debian's
// Chromium fetches to render the sign-in page from that build. Figures only.
//   node scripts/bench-client-bytes.mjs [dist]
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants } from "node:zlib";

const dist = resolve(process.argv[2] ?? "client/dist");
const html = readFileSync(join(dist, "index.html"), "utf8");
const initial = new Set(
  [...html.matchAll(/<(?:script|link)\b[^>]*(?:src|href)="\/(assets\/[^"]+\.(?:js|css))"/g)].map((m) => m[1]),
);
const sizes = (file) => {
  const bytes = readFileSync(join(dist, file));
  const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  return { raw: bytes.length, brotli };
};
const kb = (n) => `${(n / 1024).toFixed(1).padStart(8)} KiB`;
const assets = readdirSync(join(dist, "assets")).filter((f) => /\.(js|css)$/.test(f)).map((f) => `assets/${f}`);

let raw = 0;
let brotli = 0;
console.log("initial load (index.html)             raw        brotli");
for (const file of [...initial].sort()) {
  const s = sizes(file);
  raw += s.raw;
  brotli += s.brotli;
  console.log(`  ${file.padEnd(34)} ${kb(s.raw)} ${kb(s.brotli)}`);
}
console.log(`  ${"total".padEnd(34)} ${kb(raw)} ${kb(brotli)}`);
console.log("loaded on demand");
for (const file of assets.filter((f) => !initial.has(f)).sort()) {
  const s = sizes(file);
  console.log(`  ${file.padEnd(34)} ${kb(s.raw)} ${kb(s.brotli)}`);
}
const mapInitial = [...initial].some((f) => /maplibre/i.test(f));
console.log(`map library in the initial load: ${mapInitial ? "yes" : "no"}`);

// The fonts of the sign-in page: the build served on loopback, the page opened in Chromium with an
// empty cache, and every font response counted until the page's fonts are ready.
const clientDir = resolve(dirname(fileURLToPath(import.meta.url)), "../client");
const chromiumSettings = JSON.parse(readFileSync(join(clientDir, "e2e/chromium.json"), "utf8"));
const executable = process.env.QUORVEL_CHROMIUM ?? chromiumSettings.executable;
if (!existsSync(executable)) {
  console.log(`fonts for the sign-in page: not measured (${executable} is missing)`);
  process.exit(0);
}
const { chromium } = createRequire(join(clientDir, "package.json"))("playwright-core");
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".woff2": "font/woff2", ".woff": "font/woff", ".png": "image/png" };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
  const file = normalize(join(dist, path === "/" ? "index.html" : path));
  if (!file.startsWith(dist + sep) || !existsSync(file)) return void res.writeHead(404).end();
  res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" }).end(readFileSync(file));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const browser = await chromium.launch({ executablePath: executable, headless: true, args: chromiumSettings.args });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const fonts = [];
  page.on("response", async (response) => {
    if (!/\.woff2?$/.test(new URL(response.url()).pathname)) return;
    const body = await response.body().catch(() => Buffer.alloc(0));
    fonts.push({ file: new URL(response.url()).pathname.slice(1), bytes: body.length });
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "networkidle" });
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  await page.waitForLoadState("networkidle");
  console.log("fonts fetched to render the sign-in page     raw");
  let total = 0;
  for (const { file, bytes } of fonts.sort((a, b) => a.file.localeCompare(b.file))) {
    total += bytes;
    console.log(`  ${file.padEnd(52)} ${kb(bytes)}`);
  }
  console.log(`  ${"total".padEnd(52)} ${kb(total)}`);
} finally {
  await browser.close();
  server.close();
}
