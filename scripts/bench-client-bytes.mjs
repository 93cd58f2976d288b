// Prints the client's initial load: the scripts and style sheets that client/dist/index.html
// pulls in at once (entry and preloaded modules), raw and brotli-compressed, and beside them the
// chunks loaded only on demand, the map library among them. Figures only.
//   node scripts/bench-client-bytes.mjs [dist]
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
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
