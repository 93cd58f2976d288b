import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readDeployment, readVersion, deployDir } from './deployment.ts';
import { resolve } from 'node:path';
import { availableParallelism } from 'node:os';
import { pagePolicy } from './page-policy.ts';
import { signInFacePreloads } from './sign-in-faces.ts';
import { inLayer, layerOf } from './style-layers.ts';
import { firstPicturePlugin } from './first-picture.ts';
import { nameStrayError, strayErrorNames } from './test/strayErrors.ts';

// Tests always build against the loopback values; a build picks deploy/deployment.json unless
// QUORVEL_DEPLOY_FILE names another file.
const testing = process.env.VITEST !== undefined;
const deployment = readDeployment(
  process.env.QUORVEL_DEPLOY_FILE ?? (testing ? resolve(deployDir, 'loopback.json') : undefined),
);

// Writes the page policy into index.html. The development server runs without it, since its
// module preamble is an inline script.
function pagePolicyPlugin(): Plugin {
  return {
    name: 'quorvel-page-policy',
    transformIndexHtml(html, ctx) {
      const policy = ctx.server ? '' : pagePolicy(deployment);
      const out = html.replace('%QUORVEL_PAGE_POLICY%', policy);
      return ctx.server
        ? out.replace(/\s*<meta http-equiv="Content-Security-Policy" content="" \/>/, '')
        : out;
    },
  };
}

// The sign-in page's faces are asked for from index.html itself (see sign-in-faces.ts).
function preloadSignInFacesPlugin(): Plugin {
  return {
    name: 'quorvel-preload-sign-in-faces',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: (_html, ctx) => signInFacePreloads(Object.keys(ctx.bundle ?? {})),
    },
  };
}

// Puts every style sheet but the entry's in its cascade layer (see style-layers.ts).
function styleLayersPlugin(): Plugin {
  return {
    name: 'quorvel-style-layers',
    enforce: 'pre',
    transform(code, id) {
      if (!/\.css($|\?)/.test(id)) return null;
      const layer = layerOf(id);
      return layer ? { code: inLayer(code, layer), map: null } : null;
    },
  };
}

const define = {
  __QUORVEL_DEPLOYMENT__: JSON.stringify(deployment),
  __QUORVEL_VERSION__: JSON.stringify(readVersion()),
};

export default defineConfig({
  plugins: [
    react(),
    pagePolicyPlugin(),
    preloadSignInFacesPlugin(),
    styleLayersPlugin(),
    firstPicturePlugin(define),
  ],
  define,
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The page policy allows no inline script, so nothing may be inlined as a data: module.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./vitest.setup.ts'],
    // The stray errors' namer goes first: it names them before the default reporter prints them.
    reporters: [strayErrorNames, 'default'],
    onUnhandledError: nameStrayError,
    include: [
      'src/**/*.test.{ts,tsx}',
      'test/**/*.test.{ts,tsx}',
      'fake-service/**/*.test.ts',
      'tile-service/**/*.test.ts',
      'e2e/**/*.test.ts',
      'lint/**/*.test.ts',
    ],
    // A worker a core: Vitest's default keeps one core for its own process, which mostly waits on
    // the workers (on two cores, one worker: the suite took half as long again).
    maxWorkers: availableParallelism(),
    // The one limit of every test and hook. Rendering tests run several times slower on two cores
    // shared with other work, and the first test of a file also loads the file's modules; timing
    // rules use fake timers, so the limit only ends a test that hangs. (The find and wait helpers'
    // own limit is in vitest.setup.ts.)
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
