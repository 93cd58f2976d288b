// Runs the browser flows: serves the built client (client/dist, built beforehand with the
// loopback values) and a core test page (built here into a temporary folder), starts the fake
// service on its loopback port, drives Debian's Chromium headless with a fresh profile, and
// prints "N passed, N failed". The flows are those of groups.ts; names given as arguments keep the
// groups whose name holds one of them (npm run e2e -- maps).
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { deployDir, readDeployment, readVersion } from '../deployment';
import { DEFAULT_PORT, startFakeService } from '../fake-service/server';
import { CHROMIUM, CHROMIUM_FLAGS as FLAGS } from './chromium';
import { FLOW_GROUPS } from './groups';
import { serveStatic } from './staticServer';

const clientDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

async function buildTestPage(outDir: string): Promise<void> {
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(clientDir, 'e2e/page'),
    base: '/e2e/',
    define: {
      __QUORVEL_DEPLOYMENT__: JSON.stringify(readDeployment(join(deployDir, 'loopback.json'))),
      __QUORVEL_VERSION__: JSON.stringify(readVersion()),
    },
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
}

function chosenFlows(names: string[]) {
  const groups = names.length
    ? FLOW_GROUPS.filter((group) => names.some((name) => group.name.includes(name)))
    : FLOW_GROUPS;
  return groups.flatMap((group) => group.flows);
}

async function main(): Promise<number> {
  const flows = chosenFlows(process.argv.slice(2));
  if (flows.length === 0) {
    console.error(
      `e2e: no group of flows is named so; the groups: ${FLOW_GROUPS.map((g) => g.name).join(', ')}`,
    );
    return 2;
  }
  const dist = join(clientDir, 'dist');
  if (!existsSync(join(dist, 'index.html'))) {
    console.error('e2e: client/dist is missing; build the client with the loopback values first');
    return 2;
  }
  if (!existsSync(CHROMIUM)) {
    console.error(`e2e: ${CHROMIUM} is missing; install the Debian package chromium`);
    return 2;
  }
  const work = await mkdtemp(join(tmpdir(), 'quorvel-e2e-'));
  const pageDir = join(work, 'page');
  await buildTestPage(pageDir);
  const site = await serveStatic({ '/e2e/': pageDir, '/': dist });
  // The client under test was built with the loopback values, so the fake must take their port.
  const service = await startFakeService({ port: DEFAULT_PORT, origins: [site.origin] }).catch(
    async (error: unknown) => {
      await site.stop();
      throw new Error(`e2e: the fake service cannot listen on 127.0.0.1:${DEFAULT_PORT} (${String(error)})`);
    },
  );
  const context = await chromium.launchPersistentContext(join(work, 'profile'), {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
  });
  let passed = 0;
  let failed = 0;
  try {
    for (const flow of flows) {
      service.reset();
      await context.clearCookies();
      try {
        await flow.run({ context, service, origin: site.origin });
        passed++;
        console.log(`ok    ${flow.name}`);
      } catch (error) {
        failed++;
        console.log(`FAIL  ${flow.name}\n      ${error instanceof Error ? error.message : String(error)}`);
      } finally {
        await context.setOffline(false);
        for (const page of context.pages()) {
          await page.evaluate(() => localStorage.clear()).catch(() => undefined);
          await page.close();
        }
      }
    }
  } finally {
    await context.close();
    await service.stop();
    await site.stop();
    await rm(work, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then(
  (code) => process.exit(code),
  (error: unknown) => {
    console.error(error);
    process.exit(1);
  },
);
