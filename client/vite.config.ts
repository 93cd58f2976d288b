import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readDeployment, readVersion, deployDir } from './deployment.ts';
import { resolve } from 'node:path';

// Tests always build against the loopback values; a build picks deploy/deployment.json unless
// QUORVEL_DEPLOY_FILE names another file.
const testing = process.env.VITEST !== undefined;
const deployment = readDeployment(
  process.env.QUORVEL_DEPLOY_FILE ?? (testing ? resolve(deployDir, 'loopback.json') : undefined),
);

export default defineConfig({
  plugins: [react()],
  define: {
    __QUORVEL_DEPLOYMENT__: JSON.stringify(deployment),
    __QUORVEL_VERSION__: JSON.stringify(readVersion()),
  },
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
    include: ['src/**/*.test.{ts,tsx}', 'test/**/*.test.{ts,tsx}', 'fake-service/**/*.test.ts'],
  },
});
