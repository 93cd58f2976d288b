// The board's map at scale, on the maps test page with N made-up airports spread over the country:
// its opening until it has drawn, a drag across it, and a quiet poll (equal pins in new objects).
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { deployDir, readDeployment } from '../../deployment';
import { startTileServer } from '../tileServer';
import { testPage } from '../testPage';
import {
  blockingSince,
  LONG_TASK_RECORDER,
  mainThreadClock,
  pageNow,
  settled,
  worstFrameWhile,
  type Blocking,
} from './pageFigures';

export interface MapFigures {
  opening: Blocking;
  drag: Blocking & { worstFrame: number };
  poll: Blocking;
}

/** The maps test page and its tile server, for as long as the benchmark runs. */
export async function startMapPage(): Promise<{ origin: string; stop(): Promise<void> }> {
  const tiles = await startTileServer(readDeployment(join(deployDir, 'loopback.json')).tileServer);
  const page = await testPage('e2e/pages/maps');
  return {
    origin: page.origin,
    async stop() {
      await page.server.stop();
      await tiles.stop();
    },
  };
}

export async function measureMap(browser: Browser, origin: string, airports: number): Promise<MapFigures> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  try {
    await context.addInitScript(LONG_TASK_RECORDER);
    const page = await context.newPage();
    const clock = await mainThreadClock(page);
    await page.goto(`${origin}/?airports=${airports}`);
    await page.waitForFunction(
      () => (window.quorvelMaps?.maps ?? []).length === 2 && window.quorvelMaps!.maps.every((m) => m.idle),
      undefined,
      { timeout: 120_000 },
    );
    await settled(page);
    const opening = await blockingSince(page, 0, clock, 0);

    const box = await page.locator('.jobs-map').boundingBox();
    if (!box) throw new Error('bench-scale: the jobs map has no box');
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    let from = await pageNow(page);
    let cpuFrom = await clock();
    const worstFrame = await worstFrameWhile(page, async () => {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(x - 300, y - 80, { steps: 30 });
      await page.mouse.up();
      await settled(page);
    });
    const drag = { ...(await blockingSince(page, from, clock, cpuFrom)), worstFrame };

    from = await pageNow(page);
    cpuFrom = await clock();
    await page.evaluate(() => window.quorvelMaps!.poll!());
    await settled(page);
    const poll = await blockingSince(page, from, clock, cpuFrom);
    return { opening, drag, poll };
  } finally {
    await context.close();
  }
}
