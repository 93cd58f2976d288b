// The small test pages some flows show their pieces on (e2e/pages/<name>): each is built once per
// run with Vite, with the loopback deployment and this version built in, and served on loopback.
import { rmSync } from 'node:fs';
import { mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { build } from 'vite';
import { deployDir, readDeployment, readVersion } from '../deployment';
import { serveStatic, type StaticServer } from './staticServer';

export interface TestPage {
  origin: string;
  /** Where the built page lies, removed when the run ends. */
  outDir: string;
  server: StaticServer;
}

const clientDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const built = new Map<string, Promise<TestPage>>();

/** Builds the test page in `client/<folder>` once per run and serves it on loopback. */
export function testPage(folder: string): Promise<TestPage> {
  let page = built.get(folder);
  if (!page) {
    page = buildAndServe(folder);
    built.set(folder, page);
  }
  return page;
}

async function buildAndServe(folder: string): Promise<TestPage> {
  const outDir = await mkdtemp(join(tmpdir(), `quorvel-${folder.replace(/\W+/g, '-')}-`));
  process.once('exit', () => rmSync(outDir, { recursive: true, force: true }));
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(clientDir, folder),
    base: '/',
    plugins: [react()],
    define: {
      __QUORVEL_DEPLOYMENT__: JSON.stringify(readDeployment(join(deployDir, 'loopback.json'))),
      __QUORVEL_VERSION__: JSON.stringify(readVersion()),
    },
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, modulePreload: { polyfill: false } },
  });
  const server = await serveStatic({ '/': outDir });
  return { origin: server.origin, outDir, server };
}
