// The start-up timeline of scripts/bench-startup --trace: the moments of one start from exec to
// the client's first render, taken from the shell's start-up marks (the file named by
// QUORVEL_STARTUP_TRACE, one "<epoch ms> <mark>" a line) and from the page's own timeline (which
// bench-first-render.js reports with the first render), as milliseconds after exec.
import { readFileSync } from "node:fs";

// The milestones in the order a start passes them, each with the phase that ends there. `shell`
// names a start-up mark of the shell (or of the floor, which leaves the same ones), `page` a step
// of the page's timeline, the first of repeated marks.
export const MILESTONES = [
  { shell: "main entered", phase: "process start, library loading" },
  { shell: "configuration built", phase: "configuration (its own thread, joined)" },
  { shell: "display opened", phase: "toolkit, display opened" },
  { shell: "toolkit ready", phase: "accessibility bridge (bus round trips)" },
  { shell: "plugin updater set up", phase: "updater: leftover install files" },
  { shell: "plugin notification set up", phase: "process, notification plugins" },
  { shell: "plugin single-instance set up", phase: "single-instance socket" },
  { shell: "plugin window-state set up", phase: "window state read" },
  { shell: "event loop entered", phase: "opener plugin, event loop" },
  { shell: "web process launching", phase: "web context, web view" },
  { shell: "window created", phase: "window; page asked for" },
  { shell: "setup hooks run", phase: "setup hook: tray, poll thread" },
  { shell: "window mapped", phase: "window on screen" },
  { shell: "web view drawn", phase: "web view drawn (still empty)" },
  { process: "WebKitNetworkPr", phase: "network process started (fork)" },
  { process: "WebKitWebProces", phase: "web process started (fork)" },
  { shell: "page load started", phase: "web process launched, sandbox" },
  { page: "navigation start", phase: "navigation begins in the page" },
  { shell: "asset served /index.html", phase: "index.html asked for, served" },
  { page: "responseEnd", phase: "page received" },
  { shell: "page load committed", phase: "load committed" },
  { page: "domInteractive", phase: "page parsed (style sheet, entry script fetched)" },
  { page: "quorvel:entry", phase: "client script evaluated" },
  { page: "quorvel:render", phase: "boot: stores, alerts, theme" },
  { page: "root changed", phase: "sign-in page drawn (by React, or parsed from index.html)" },
  { page: "first-paint", phase: "first paint (engine's mark)" },
  { page: "first-contentful-paint", phase: "first contentful paint" },
  { page: "first render", phase: "painted: FIRST RENDER", headline: true },
  { shell: "page load finished", phase: "load finished" },
  { page: "fonts ready", phase: "every font loaded" },
];

// The label a milestone is printed with.
export const milestoneName = (m) => m.shell ?? m.page ?? `${m.process} started`;

// Reads the shell's marks: a map from mark to its times (epoch ms), in the order written.
export function readMarks(path) {
  const marks = new Map();
  let text = "";
  try {
    text = readFileSync(path, "utf8");
  } catch {
    return marks; // no marks: a program that leaves none (Chromium), or one that wrote none
  }
  for (const line of text.split("\n")) {
    const space = line.indexOf(" ");
    if (space < 0) continue;
    const name = line.slice(space + 1);
    if (!marks.has(name)) marks.set(name, []);
    marks.get(name).push(Number(line.slice(0, space)));
  }
  return marks;
}

// One start's milestones in ms after `execAt`, from the shell's marks and the first render's
// report (`render`, with the page's timeline) and the fonts' report (`fontsAt`, or null).
export function startTimeline({ execAt, marks, render, fontsAt, processes = {} }) {
  const page = { ...(render.page?.steps ?? {}), "root changed": render.mutatedAt, "first render": render.at, "fonts ready": fontsAt };
  const times = {};
  for (const m of MILESTONES) {
    let at = null;
    if (m.shell) {
      const list = marks.get(m.shell);
      if (list?.length) at = list[0];
    } else if (m.process) {
      at = processes[m.process] ?? null;
    } else {
      at = page[m.page] ?? null;
    }
    times[milestoneName(m)] = at == null ? null : at - execAt;
  }
  // The assets the shell served before the first render, and the last of them.
  const served = [...marks].filter(([name]) => name.startsWith("asset served ")).flatMap(([, list]) => list);
  const before = served.filter((t) => t <= render.at);
  return {
    times,
    assetsServed: before.length,
    lastAssetServed: before.length ? Math.max(...before) - execAt : null,
    resources: (render.page?.resources ?? []).map((r) => ({ ...r, start: r.start && r.start - execAt, end: r.end && r.end - execAt })),
    fontsAtRender: render.page?.fonts ?? null,
    fontNames: render.page?.fontNames ?? [],
  };
}

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  if (!s.length) return null;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Prints the milestones' medians for each contender side by side: the time after exec and, in
// brackets, the median over the starts of the time since that start's previous milestone (the
// phase that ends there). A milestone a contender does not pass shows "-".
export function printTimeline(results, labels) {
  const names = Object.keys(results);
  const width = 22;
  console.log(
    `${"milestone (ms after exec, median)".padEnd(34)}${names.map((n) => (labels[n] ?? n).padEnd(width)).join("")}phase that ends there`,
  );
  const deltas = Object.fromEntries(
    names.map((n) => [
      n,
      results[n].map((r) => {
        let previous = 0;
        const d = {};
        for (const m of MILESTONES) {
          const t = r.times[milestoneName(m)];
          if (t == null) continue;
          d[milestoneName(m)] = t - previous;
          previous = t;
        }
        return d;
      }),
    ]),
  );
  for (const m of MILESTONES) {
    const key = milestoneName(m);
    const cells = names.map((n) => {
      const values = results[n].map((r) => r.times[key]).filter((v) => v != null);
      if (values.length === 0) return "-".padEnd(width);
      const delta = median(deltas[n].map((d) => d[key]).filter((v) => v != null));
      return `${Math.round(median(values))} (${delta < 0 ? "" : "+"}${Math.round(delta)})`.padEnd(width);
    });
    const label = m.headline ? `> ${key}` : `  ${key}`;
    console.log(`${label.padEnd(34)}${cells.join("")}${m.phase}`);
  }
  const assets = names.map((n) => {
    const counts = results[n].map((r) => r.assetsServed);
    const last = results[n].map((r) => r.lastAssetServed).filter((v) => v != null);
    return last.length ? `${median(counts)}, last ${Math.round(median(last))}`.padEnd(width) : "-".padEnd(width);
  });
  console.log(`${"  assets served before render".padEnd(34)}${assets.join("")}count, and when the last went`);
  const fonts = names.map((n) => String(median(results[n].map((r) => r.fontsAtRender ?? 0))).padEnd(width));
  console.log(`${"  fonts loaded at render".padEnd(34)}${fonts.join("")}faces already loaded when painted`);
  for (const n of names)
    if (results[n][0]?.fontNames.length) console.log(`  faces loaded (${labels[n] ?? n}): ${results[n][0].fontNames.join(", ")}`);
}

// The scripts, style sheets and fonts of one start as the page saw them fetched (ms after exec).
export function printResources(result, label) {
  if (!result.resources.length) return;
  console.log(`fetched by the page (${label}, one start): ms after exec, asked for → arrived`);
  for (const r of result.resources)
    console.log(`  ${String(Math.round(r.start)).padStart(6)} → ${String(Math.round(r.end)).padStart(6)}  ${r.name}`);
}
