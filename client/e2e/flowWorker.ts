// One worker of the browser flows: serves the built client (client/dist, built beforehand with the
// loopback values) and the core test page, starts the fake service on its loopback port, drives
// Debian's Chromium headless with a profile of its own, and runs the flows it is handed one at a
// time, each on a fresh device (service state, cookies and storage reset).
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type BrowserContext } from 'playwright-core';
import { build } from 'vite';
import { deployDir, readDeployment, readVersion } from '../deployment';
import { DEFAULT_PORT, startFakeService } from '../fake-service/http/server';
import { CHROMIUM, CHROMIUM_FLAGS as FLAGS } from './chromium';
import { keepFailureTrace } from './failureTrace';
import { STATE_LIMIT_MS } from './flow';
import type { ChosenFlow } from './flowQueue';
import { RESULTS_DIR } from './look';
import { serveStatic } from './staticServer';

const clientDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const DIST = join(clientDir, 'dist');

/** Why the flows cannot run on this machine, or null when they can. */
export function missingPrerequisite(): string | null {
  if (!existsSync(join(DIST, 'index.html')))
    return 'client/dist is missing; build the client with the loopback values first';
  if (!existsSync(CHROMIUM)) return `${CHROMIUM} is missing; install the Debian package chromium`;
  return null;
}

/** Builds the core test page into outDir, once per run; every worker serves the same build. */
export async function buildTestPage(outDir: string): Promise<void> {
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(clientDir, 'e2e/pages/core'),
    base: '/e2e/',
    define: {
      __QUORVEL_DEPLOYMENT__: JSON.stringify(readDeployment(join(deployDir, 'loopback.json'))),
      __QUORVEL_VERSION__: JSON.stringify(readVersion()),
    },
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
}

/**
 * Clears the site's local storage, so that the next flow starts on a fresh device even when the
 * last one closed its pages itself: through a document of the site's origin that runs nothing
 * (the client's icon).
 */
async function wipeSiteStorage(context: BrowserContext, origin: string): Promise<void> {
  const page = await context.newPage();
  try {
    await page.goto(`${origin}/icon-32.png`);
    await page.evaluate(() => localStorage.clear());
  } finally {
    await page.close();
  }
}

export interface WorkerJob {
  /** The core test page, built by buildTestPage. */
  pageDir: string;
  /** The next flow to run, or undefined when the worker is done. */
  take(): Promise<ChosenFlow | undefined>;
  /** A flow's outcome: its failure's message, or undefined when it passed. */
  finished(flow: ChosenFlow, failure: string | undefined): void;
}

export async function runFlowWorker(job: WorkerJob): Promise<void> {
  const work = await mkdtemp(join(tmpdir(), 'quorvel-e2e-worker-'));
  const site = await serveStatic({ '/e2e/': job.pageDir, '/': DIST });
  try {
    // The client under test was built with the loopback values, so the fake must take their port.
    const service = await startFakeService({ port: DEFAULT_PORT, origins: [site.origin] }).catch(
      (error: unknown) => {
        throw new Error(
          `e2e: the fake service cannot listen on 127.0.0.1:${DEFAULT_PORT} (${String(error)})`,
        );
      },
    );
    try {
      const context = await chromium.launchPersistentContext(join(work, 'profile'), {
        executablePath: CHROMIUM,
        headless: true,
        args: FLAGS,
      });
      context.setDefaultTimeout(STATE_LIMIT_MS);
      try {
        for (let next = await job.take(); next; next = await job.take()) {
          service.reset();
          await context.clearCookies();
          let failure: string | undefined;
          try {
            await next.flow.run({ context, service, origin: site.origin });
          } catch (error) {
            failure = error instanceof Error ? error.message : String(error);
            const kept = await keepFailureTrace(context.pages(), next.flow.name, RESULTS_DIR).catch(
              (traceError: unknown) => [`none (${String(traceError)})`],
            );
            if (kept.length > 0)
              failure += `\n      left: ${kept.map((file) => relative(clientDir, file)).join(', ')}`;
          } finally {
            await context.setOffline(false);
            for (const page of context.pages()) await page.close();
            await wipeSiteStorage(context, site.origin);
          }
          job.finished(next, failure);
        }
      } finally {
        await context.close();
      }
    } finally {
      await service.stop();
    }
  } finally {
    await site.stop();
    await rm(work, { recursive: true, force: true });
  }
}
