// The scale benchmark (scripts/bench-scale runs it): grows the stand-in's model through its own
// operations to each size (open jobs, chat messages, photos, mechanics, closed jobs and audit
// entries, as many of each), times the answers the screens ask for, then opens each screen in
// Debian's Chromium against the built client and reads its figures; last, the stand-in's answers
// with its state in a file of 20 MB beside one of the seed alone (standInFigures.ts). Prints
// figures only.
//   npx tsx e2e/scale/scaleBench.ts [--stand-in] [size …]   (default 100 1000 10000)
// With --stand-in it prints the stand-in's figures only (no browser, no built client needed).
// It runs in a network namespace of its own where the machine allows, so that it takes the
// stand-in's fixed port beside other runs; the client in dist/ must be built with the loopback values.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser } from 'playwright-core';
import { BOARD_VIEW_KEY } from '../../src/core/stores/storageKeys';
import { DEFAULT_PORT, startFakeService, type FakeService } from '../../fake-service/http/server';
import { grow, growthOf } from '../../fake-service/testing/grow';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import { DIST, missingPrerequisite } from '../flowWorker';
import { serveStatic } from '../staticServer';
import { testPage } from '../testPage';
import { NAMESPACE_SETUP, namespacesUnavailable } from '../workers';
import {
  blockingOfOnePoll,
  blockingSince,
  LONG_TASK_RECORDER,
  mainThreadClock,
  pageNow,
  pageSize,
  settled,
  worstScrollFrame,
  type Blocking,
} from './pageFigures';
import { SCALE_ROUTES, SCALE_SCREENS, type ScaleScreen } from './scaleScreens';
import { loadLine, printKeptStateFigures, timeAnswer, type AnswerTime } from './standInFigures';
import { measureMap, startMapPage, type MapFigures } from './mapFigures';

const INSIDE = 'QUORVEL_BENCH_SCALE_INSIDE';
const DEFAULT_SIZES = [100, 1_000, 10_000];
/** Each answer is asked this many times; the median counts. */
const ASKS = 5;

interface ScreenFigures {
  opening: Blocking;
  poll: Blocking | null;
  elements: number;
  heapMb: number;
  scrollFrame: number | null;
}

interface SizeFigures {
  size: number;
  growSeconds: number;
  routes: Map<string, AnswerTime>;
  screens: Map<string, ScreenFigures | string>;
}

interface Origins {
  client: string;
  jobPage: string;
}

async function timeRoutes(service: FakeService): Promise<SizeFigures['routes']> {
  const times = new Map<string, AnswerTime>();
  for (const route of SCALE_ROUTES) {
    const headers = { Authorization: `Bearer ${service.sessionFor(route.who)}` };
    times.set(route.path, await timeAnswer(`${service.apiBaseUrl}${route.path}`, { headers }, ASKS));
  }
  return times;
}

function startAddress(screen: ScaleScreen, origins: Origins): string {
  if ('client' in screen.start) return `${origins.client}/`;
  return `${origins.jobPage}/?as=${encodeURIComponent(screen.who)}&job=${screen.start.job}`;
}

/** Opens the screen on a fresh device and reads its figures. */
async function measureScreen(
  browser: Browser,
  service: FakeService,
  screen: ScaleScreen,
  origins: Origins,
): Promise<ScreenFigures> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  try {
    await context.addInitScript(LONG_TASK_RECORDER);
    // The board as a list, as the mechanic who chose the list sees it.
    await context.addInitScript((key) => localStorage.setItem(key, 'list'), BOARD_VIEW_KEY);
    const page = await context.newPage();
    const clock = await mainThreadClock(page);
    await page.goto(startAddress(screen, origins));
    if (screen.reach) await screen.reach(page);
    // A screen opened by loading its page counts from the page's start.
    const from = screen.reach ? await pageNow(page) : 0;
    const cpuFrom = screen.reach ? await clock() : 0;
    await screen.open(page);
    await settled(page);
    const opening = await blockingSince(page, from, clock, cpuFrom);
    screen.change?.(service);
    const poll = screen.poll
      ? await blockingOfOnePoll(page, clock, screen.poll.path, 2 * screen.poll.everyMs + 5_000)
      : null;
    const { elements, heapMb } = await pageSize(page);
    const scrollFrame = screen.scroll ? await worstScrollFrame(page, screen.scroll) : null;
    return { opening, poll, elements, heapMb, scrollFrame };
  } finally {
    await context.close();
  }
}

async function measureSize(
  size: number,
  service: FakeService,
  browser: Browser | null,
  origins: Origins,
): Promise<SizeFigures> {
  service.reset();
  const start = performance.now();
  grow(service.store, growthOf(size));
  const growSeconds = (performance.now() - start) / 1000;
  console.log(
    `bench-scale: ${size} of each grown in ${growSeconds.toFixed(1)} s; timing answers and screens`,
  );
  const routes = await timeRoutes(service);
  const screens = new Map<string, ScreenFigures | string>();
  for (const screen of SCALE_SCREENS) {
    if (!browser) break;
    try {
      screens.set(screen.name, await measureScreen(browser, service, screen, origins));
    } catch (error) {
      screens.set(
        screen.name,
        `not measured: ${error instanceof Error ? error.message.split('\n')[0] : error}`,
      );
    }
  }
  return { size, growSeconds, routes, screens };
}

const ms = (value: number) => (Number.isNaN(value) ? '—' : `${Math.round(value)}`);
const cell = (text: string, width: number) => text.padStart(width);
const ratio = (last: number, first: number) =>
  first > 0 && Number.isFinite(last) ? `${(last / first).toFixed(1)}×` : '—';

function printRoutes(all: readonly SizeFigures[]): void {
  const first = all[0]!;
  const last = all.at(-1)!;
  console.log(
    `\nAnswer time of each route, ms (median of ${ASKS}; wall / CPU; size of the answer at the largest model)`,
  );
  console.log(loadLine());
  console.log(
    `${'route'.padEnd(36)}${all.map((s) => cell(String(s.size), 15)).join('')}${cell(`${last.size}/${first.size}`, 15)}${cell('KB', 9)}`,
  );
  for (const route of SCALE_ROUTES) {
    const figures = all.map((s) => s.routes.get(route.path)!);
    const [a, b] = [figures[0]!, figures.at(-1)!];
    console.log(
      `${route.path.padEnd(36)}${figures.map((f) => cell(`${f.wallMs.toFixed(1)} / ${f.cpuMs.toFixed(1)}`, 15)).join('')}` +
        `${cell(`${ratio(b.wallMs, a.wallMs)} / ${ratio(b.cpuMs, a.cpuMs)}`, 15)}${cell(b.kb.toFixed(0), 9)}`,
    );
  }
}

/** The figures of a screen as printed: the name of each and how to read it from the figures. */
const SCREEN_COLUMNS: readonly { name: string; of: (f: ScreenFigures) => number | null }[] = [
  { name: 'open: main-thread CPU ms', of: (f) => f.opening.cpu },
  { name: 'open: longest task ms', of: (f) => f.opening.longest },
  { name: 'open: blocking ms', of: (f) => f.opening.blocking },
  { name: 'poll: main-thread CPU ms', of: (f) => f.poll?.cpu ?? null },
  { name: 'poll: blocking ms', of: (f) => f.poll?.blocking ?? null },
  { name: 'poll: longest task ms', of: (f) => f.poll?.longest ?? null },
  { name: 'DOM elements', of: (f) => f.elements },
  { name: 'JS heap MB', of: (f) => f.heapMb },
  { name: 'scroll: worst frame ms', of: (f) => f.scrollFrame },
];

function printScreens(all: readonly SizeFigures[]): void {
  const first = all[0]!;
  const last = all.at(-1)!;
  console.log(
    '\nScreens: main-thread CPU time and long tasks while opening and in one poll (with nothing changed unless named), page size, scrolling',
  );
  console.log('(a poll of "—" is a screen that does not poll; a ratio of "—" has nothing to divide by)');
  for (const screen of SCALE_SCREENS) {
    console.log(`\n${screen.name}`);
    for (const column of SCREEN_COLUMNS) {
      const values = all.map((s) => {
        const figures = s.screens.get(screen.name);
        return typeof figures === 'object' && figures ? column.of(figures) : null;
      });
      if (values.every((v) => v === null)) continue;
      const shown = values.map((v) =>
        cell(v === null ? '—' : column.name.includes('MB') ? v.toFixed(1) : ms(v), 9),
      );
      const [a, b] = [values[0], values.at(-1)];
      console.log(
        `  ${column.name.padEnd(24)}${shown.join('')}${cell(a != null && b != null ? ratio(b, a) : '—', 9)}  (${last.size}/${first.size})`,
      );
    }
    for (const s of all) {
      const figures = s.screens.get(screen.name);
      if (typeof figures === 'string') console.log(`  at ${s.size}: ${figures}`);
    }
  }
}

/** Runs this script again inside a network namespace of its own; gives its exit code. */
function rerunInNamespace(args: string[]): Promise<number> {
  const command = [process.execPath, ...process.execArgv, fileURLToPath(import.meta.url), ...args];
  const child = spawn(
    'unshare',
    ['--net', '--', 'sh', '-c', `${NAMESPACE_SETUP} && exec "$@"`, 'sh', ...command],
    {
      stdio: 'inherit',
      env: { ...process.env, [INSIDE]: '1' },
    },
  );
  return new Promise((done) => child.on('exit', (code) => done(code ?? 1)));
}

/** The stand-in's figures alone (`--stand-in`): its answers at each size and with its state in a file. */
async function standInOnly(sizes: readonly number[]): Promise<number> {
  const service = await startFakeService({ port: 0 });
  try {
    const all: SizeFigures[] = [];
    for (const size of sizes) all.push(await measureSize(size, service, null, { client: '', jobPage: '' }));
    printRoutes(all);
  } finally {
    await service.stop();
  }
  await printKeptStateFigures();
  return 0;
}

/** The board's map at each size, in airports; a string where it could not be measured. */
async function measureMaps(browser: Browser, sizes: readonly number[]): Promise<(MapFigures | string)[]> {
  const page = await startMapPage();
  try {
    const figures: (MapFigures | string)[] = [];
    for (const size of sizes) {
      console.log(`bench-scale: the jobs map with ${size} airports`);
      figures.push(
        await measureMap(browser, page.origin, size).catch(
          (error: unknown) =>
            `not measured: ${error instanceof Error ? error.message.split('\n')[0] : error}`,
        ),
      );
    }
    return figures;
  } finally {
    await page.stop();
  }
}

const MAP_COLUMNS: readonly { name: string; of: (f: MapFigures) => number }[] = [
  { name: 'open: main-thread CPU ms', of: (f) => f.opening.cpu },
  { name: 'open: longest task ms', of: (f) => f.opening.longest },
  { name: 'drag: main-thread CPU ms', of: (f) => f.drag.cpu },
  { name: 'drag: longest task ms', of: (f) => f.drag.longest },
  { name: 'drag: worst frame ms', of: (f) => f.drag.worstFrame },
  { name: 'quiet poll: CPU ms', of: (f) => f.poll.cpu },
  { name: 'quiet poll: longest ms', of: (f) => f.poll.longest },
];

function printMaps(sizes: readonly number[], all: readonly (MapFigures | string)[]): void {
  console.log('\nThe jobs map, by airports (the maps test page, airports spread over the country)');
  for (const column of MAP_COLUMNS) {
    const values = all.map((f) => (typeof f === 'string' ? null : column.of(f)));
    const [a, b] = [values[0], values.at(-1)];
    console.log(
      `  ${column.name.padEnd(24)}${values.map((v) => cell(v === null ? '—' : ms(v), 9)).join('')}${cell(a != null && b != null ? ratio(b, a) : '—', 9)}  (${sizes.at(-1)}/${sizes[0]})`,
    );
  }
  all.forEach((f, i) => {
    if (typeof f === 'string') console.log(`  at ${sizes[i]}: ${f}`);
  });
}

async function main(args: string[]): Promise<number> {
  const onlyStandIn = args[0] === '--stand-in';
  const sizes =
    args.length > (onlyStandIn ? 1 : 0) ? args.slice(onlyStandIn ? 1 : 0).map(Number) : DEFAULT_SIZES;
  if (sizes.some((n) => !Number.isInteger(n) || n < 0))
    throw new Error('bench-scale: sizes are whole numbers');
  if (onlyStandIn) return standInOnly(sizes);
  if (!process.env[INSIDE] && namespacesUnavailable() === null) return rerunInNamespace(args);
  const missing = missingPrerequisite();
  if (missing) throw new Error(`bench-scale: ${missing}`);
  const site = await serveStatic({ '/': DIST });
  const jobPage = await testPage('e2e/pages/job');
  const origins = { client: site.origin, jobPage: jobPage.origin };
  const service = await startFakeService({ port: DEFAULT_PORT, origins: [site.origin, jobPage.origin] });
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  try {
    const all: SizeFigures[] = [];
    for (const size of sizes) all.push(await measureSize(size, service, browser, origins));
    const maps = await measureMaps(browser, sizes);
    printRoutes(all);
    printScreens(all);
    printMaps(sizes, maps);
  } finally {
    await browser.close();
    await service.stop();
    await jobPage.server.stop();
    await site.stop();
  }
  await printKeptStateFigures();
  return 0;
}

main(process.argv.slice(2)).then(
  (code) => process.exit(code),
  (error: unknown) => {
    console.error(error instanceof Error ? error.message : String(error));
    process.exit(2);
  },
);
