// @vitest-environment node
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { deployDir, readDeployment } from '../deployment';

const loopback = JSON.parse(readFileSync(resolve(deployDir, 'loopback.json'), 'utf8')) as Record<
  string,
  unknown
>;

function fileWith(changes: Record<string, unknown>): string {
  const path = join(mkdtempSync(join(tmpdir(), 'quorvel-deploy-')), 'deploy.json');
  writeFileSync(path, JSON.stringify({ ...loopback, ...changes }));
  return path;
}

describe('the deployment file', () => {
  it('names the plain-http stand-in only in the loopback values', () => {
    expect(readDeployment(resolve(deployDir, 'loopback.json')).plainHttpService).toBe(true);
    expect(readDeployment(resolve(deployDir, 'deployment.json')).plainHttpService).toBeUndefined();
  });

  it.each([
    [{ plainHttpService: false }, null],
    [{ plainHttpService: true, serviceOrigin: 'http://localhost:8080' }, null],
    [{ plainHttpService: 'yes' }, '"plainHttpService" must be true or false'],
    [{ plainHttpService: true, serviceOrigin: 'https://127.0.0.1:47801' }, 'only for a loopback http'],
    [{ plainHttpService: true, serviceOrigin: 'http://api.quorvel.example' }, 'only for a loopback http'],
    [{ plainHttpService: true, serviceOrigin: 'http://127.0.0.1.evil.example' }, 'only for a loopback http'],
    // Hosts are origins: scheme, host and port, nothing more.
    [{ serviceOrigin: 'https://api.quorvel.example/v1' }, '"serviceOrigin" must be an http(s) origin'],
    [{ webSiteOrigin: 'www.quorvel.example' }, '"webSiteOrigin" must be an http(s) origin'],
    [{ tileServer: 'https://tiles.example/planet' }, '"tileServer" must be an http(s) origin'],
    [{ tileServer: 'https://user@tiles.example' }, '"tileServer" must be an http(s) origin'],
    [{ serviceOrigin: 'ftp://api.quorvel.example' }, '"serviceOrigin" must be an http(s) origin'],
    [{ tileServer: 'https://tiles.example:8443' }, null],
  ])('%j: %s', (changes, refusal) => {
    const read = () => readDeployment(fileWith(changes));
    if (refusal === null) expect(read).not.toThrow();
    else expect(read).toThrow(refusal);
  });
});
