// Browser flows for the maps: the real map library in Debian's Chromium against a loopback tile
// server, checked through the maps' styles, markers, pin buttons and controls rather than their pixels. A
// screenshot of each is left in client/test-results for a person to look at.
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { chromium, type Page } from 'playwright-core';
import { deployDir, readDeployment } from '../../deployment';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import { check, screenshot, type Flow, type FlowContext, STATE_LIMIT_MS } from '../flow';
import { testPage } from '../testPage';
import { startTileServer as startBaseMapServer } from '../../tile-service/tileServer';
import { startTileServer, type TileServer } from '../tileServer';
import type {} from '../pages/maps/main';

const deployment = readDeployment(join(deployDir, 'loopback.json'));
/** Text found only in the map library's main-thread code, and only in its worker's source. */
const LIBRARY_MARK = 'Worker failed to load';
const WORKER_MARK = 'MapLibre GL JS';

/** The page's own script holds neither the library nor its worker: each comes as its own chunk. */
async function checkChunks(outDir: string): Promise<void> {
  const html = await readFile(join(outDir, 'index.html'), 'utf8');
  const entry = /<script type="module"[^>]*src="\/([^"]+)"/.exec(html)?.[1];
  check(entry, 'the page names no entry script');
  const holding = { library: [] as string[], worker: [] as string[] };
  for (const name of (await readdir(join(outDir, 'assets'))).filter((f) => f.endsWith('.js'))) {
    const text = await readFile(join(outDir, 'assets', name), 'utf8');
    if (text.includes(LIBRARY_MARK)) holding.library.push(`assets/${name}`);
    if (text.includes(WORKER_MARK)) holding.worker.push(`assets/${name}`);
  }
  check(
    !holding.library.includes(entry) && !holding.worker.includes(entry),
    'the map library is in the entry script',
  );
  check(holding.library.length === 1, `the library is in ${holding.library.length} chunks`);
  check(
    holding.worker.length === 1 && holding.worker[0] !== holding.library[0],
    `the worker source is not a chunk of its own: ${holding.worker.join()}`,
  );
}

async function openMapsPage(ctx: { newPage(): Promise<Page> }, origin: string) {
  const page = await ctx.newPage();
  // Its own browser's pages wait as long as the runner's.
  page.setDefaultTimeout(STATE_LIMIT_MS);
  const problems: string[] = [];
  const requested: string[] = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    // Failed loads are reported with their address below.
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource'))
      problems.push(message.text());
  });
  page.on('response', (response) => {
    const url = new URL(response.url());
    // The test server has no icon; the browser asks for one by itself.
    if (response.status() >= 400 && url.pathname !== '/favicon.ico')
      problems.push(`${response.status()} ${url.href}`);
  });
  page.on('request', (request) => requested.push(request.url()));
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => document.getElementById('status')?.textContent === 'ready');
  return { page, problems, requested };
}

/** Waits until the test page's two maps have drawn all they asked for. */
const bothMapsIdle = (page: Page) =>
  page.waitForFunction(() => {
    const maps = window.quorvelMaps?.maps ?? [];
    return maps.length === 2 && maps.every((m) => m.idle);
  });

export async function withTiles<T>(run: (tiles: TileServer) => Promise<T>): Promise<T> {
  const tiles = await startTileServer(deployment.tileServer);
  try {
    return await run(tiles);
  } finally {
    await tiles.stop();
  }
}

export const MAP_FLOWS: Flow[] = [
  {
    name: 'maps load on demand with a blob worker, reach idle and show their pins and attribution',
    async run(ctx: FlowContext) {
      const { origin, outDir } = await testPage('e2e/pages/maps');
      await checkChunks(outDir);
      await withTiles(async (tiles) => {
        const { page, problems, requested } = await openMapsPage(ctx.context, origin);
        await bothMapsIdle(page);

        // The street map first, then the jobs map, whichever was created first.
        const styles = await page.evaluate(() =>
          window
            .quorvelMaps!.maps.slice()
            .sort(
              (a, b) =>
                Number(a.map.getContainer().closest('.jobs-map') !== null) -
                Number(b.map.getContainer().closest('.jobs-map') !== null),
            )
            .map(({ map }) => {
              const style = map.getStyle();
              type Source = { data?: { features?: unknown[] }; cluster?: boolean } | undefined;
              const pins = style.sources.pins as Source;
              const jobs = style.sources.jobs as Source;
              return {
                layers: style.layers.length,
                tiles: (style.sources.omt as { url?: string }).url,
                pins: pins?.data?.features?.length ?? 0,
                airports: jobs?.data?.features?.length ?? 0,
                clustered: jobs?.cluster === true,
                zoom: Math.round(map.getZoom()),
              };
            }),
        );
        check(styles[0].layers === 25 && styles[1].layers === 30, `layers: ${JSON.stringify(styles)}`);
        check(styles[0].tiles === `${deployment.tileServer}/planet`, `tiles from ${styles[0].tiles}`);
        check(styles[0].pins === 3, `the street map's pins source holds ${styles[0].pins} features`);
        check(styles[1].pins === 0, "the jobs map's airports are in the street pins' source");
        check(
          styles[1].airports === 2 && styles[1].clustered,
          `the jobs map draws ${styles[1].airports} airports from its own source`,
        );
        check(
          (await page.locator('.jobs-map .maplibregl-marker').count()) === 0,
          'the jobs map keeps a marker element per airport',
        );

        const pins = await page
          .locator('.maplibregl-marker.street-map-pin')
          .evaluateAll((els) =>
            els.map(
              (el) =>
                `${el.className.includes('aircraft') ? 'aircraft' : 'mechanic'}:${el.getAttribute('aria-label')}`,
            ),
          );
        check(pins.join() === 'aircraft:KAPA,mechanic:Dana', `street map pins: ${pins.join()}`);
        const offered = page.getByRole('button', { name: 'KBJC: 1 open job' });
        await offered.click();
        check((await offered.getAttribute('aria-pressed')) === 'true', 'pressing a jobs-map pin selects it');
        check(
          (await offered.getAttribute('class'))?.includes('offered selected'),
          'the pressed pin is marked',
        );
        await page.getByRole('button', { name: 'KAPA: 2 open jobs, one grounded now' }).waitFor();

        const attributions = await page.locator('.maplibregl-ctrl-attrib').evaluateAll((els) =>
          els.map((el) => ({
            folded: !el.classList.contains('maplibregl-compact-show') && !el.hasAttribute('open'),
            text: el.textContent ?? '',
            corner: el.closest('.maplibregl-ctrl-bottom-left') !== null,
          })),
        );
        check(attributions.length === 2, `${attributions.length} attributions`);
        for (const a of attributions) {
          check(a.folded && a.corner, `attribution not folded bottom-left: ${JSON.stringify(a)}`);
          check(a.text.includes('© OpenStreetMap contributors'), `attribution reads ${a.text}`);
        }

        const workers = page.workers().map((w) => w.url());
        check(
          workers.length > 0 && workers.every((url) => url.startsWith('blob:')),
          `workers: ${workers.join()}`,
        );
        // The worker's source arrives as a chunk of text; no worker script is fetched by its path.
        check(
          !requested.some((url) => new URL(url).pathname.endsWith('maplibre-gl-worker.mjs')),
          `a worker file was fetched by path: ${requested.filter((url) => url.includes('worker')).join()}`,
        );
        check(
          tiles.requests.tilejson > 0 && tiles.requests.tiles > 0,
          `tile requests ${JSON.stringify(tiles.requests)}`,
        );
        check(tiles.requests.glyphs > 0, 'the pin labels asked for no glyphs');
        check(
          tiles.requests.other.length === 0,
          `unexpected tile-server paths: ${tiles.requests.other.join()}`,
        );
        // Headless Chromium prefers light; both themes are chosen and checked by their ground colour.
        for (const [theme, ground] of [
          ['dark', '#121822'],
          ['light', '#efeadf'],
        ] as const) {
          await page.evaluate((choice) => window.quorvelMaps!.chooseTheme(choice), theme);
          const grounds = await page.evaluate(() =>
            window.quorvelMaps!.maps.map(({ map }) => map.getPaintProperty('ground', 'background-color')),
          );
          check(
            grounds.every((g) => g === ground),
            `the ${theme} theme's grounds are ${grounds.join()}`,
          );
          await page.waitForFunction(() => window.quorvelMaps!.maps.every(({ map }) => map.loaded()));
          await screenshot(page, `maps-${theme}.png`);
        }
        check(problems.length === 0, `page errors: ${problems.join('; ')}`);
        await page.close();
      });
    },
  },
  {
    name: "the loopback base map draws the region's places and airports, labels included",
    async run(ctx: FlowContext) {
      const { origin } = await testPage('e2e/pages/maps');
      const { port } = new URL(deployment.tileServer);
      const tiles = await startBaseMapServer({ port: Number(port) });
      try {
        const { page, problems } = await openMapsPage(ctx.context, origin);
        await bothMapsIdle(page);
        for (const theme of ['dark', 'light'] as const) {
          await page.evaluate((choice) => window.quorvelMaps!.chooseTheme(choice), theme);
          await page.waitForFunction(() => window.quorvelMaps!.maps.every(({ map }) => map.loaded()));
          await screenshot(page, `maps-base-map-${theme}.png`);
        }
        // What each map has drawn of the base map, by style layer, and the airports its tiles
        // hold: the street map around KAPA shows the towns near it, the jobs map the region's
        // cities.
        const maps = await page.evaluate(() =>
          window.quorvelMaps!.maps.map(({ map }) => {
            const names: Record<string, string[]> = {};
            for (const f of map.queryRenderedFeatures()) {
              if (f.source !== 'omt') continue;
              (names[f.layer.id] ??= []).push(String(f.properties.name));
            }
            const airports = map
              .querySourceFeatures('omt', { sourceLayer: 'aerodrome_label' })
              .map((f) => String(f.properties.name));
            return { jobs: map.getContainer().closest('.jobs-map') !== null, names, airports };
          }),
        );
        const street = maps.find((m) => !m.jobs);
        const jobs = maps.find((m) => m.jobs);
        check(
          street?.airports.includes('Centennial'),
          `the street map's airports: ${street?.airports.join()}`,
        );
        check(
          (street?.names['place-town']?.length ?? 0) > 0 && (street?.names['place-small']?.length ?? 0) > 0,
          `the street map's places: ${JSON.stringify(street?.names)}`,
        );
        check(
          jobs?.names['place-city']?.includes('Denver'),
          `the jobs map's cities: ${JSON.stringify(jobs?.names)}`,
        );
        check(problems.length === 0, `page errors: ${problems.join('; ')}`);
        await page.close();
      } finally {
        await tiles.stop();
      }
    },
  },
  {
    name: 'without WebGL the approach view shows its radar and the jobs map its fallback',
    async run() {
      const { origin } = await testPage('e2e/pages/maps');
      const browser = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: [...CHROMIUM_FLAGS, '--disable-webgl'],
      });
      try {
        await withTiles(async () => {
          const { page } = await openMapsPage(browser, origin);
          const radar = page.getByRole('img', { name: /^Dana is 6 miles from KAPA$/ });
          await radar.waitFor();
          await page.locator('#jobs-fallback').waitFor();
          check((await page.locator('.approach-miles').textContent()) === '6 mi out', 'distance text');
          check((await page.locator('canvas').count()) === 0, 'a map canvas is left behind');
          await screenshot(page, 'maps-without-webgl.png');
        });
      } finally {
        await browser.close();
      }
    },
  },
];
