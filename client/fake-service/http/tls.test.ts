// @vitest-environment node
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startFakeService, type FakeService } from './server';

let dir: string;
let cert: string;
let service: FakeService;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'fake-service-tls-'));
  execFileSync(
    'openssl',
    [
      'req',
      '-x509',
      '-newkey',
      'ec',
      '-pkeyopt',
      'ec_paramgen_curve:P-256',
      '-nodes',
      '-days',
      '1',
      '-subj',
      '/CN=127.0.0.1',
      '-addext',
      'subjectAltName=IP:127.0.0.1',
      '-keyout',
      join(dir, 'key.pem'),
      '-out',
      join(dir, 'cert.pem'),
    ],
    { stdio: 'ignore' },
  );
  cert = readFileSync(join(dir, 'cert.pem'), 'utf8');
  service = await startFakeService({
    port: 0,
    tls: { cert, key: readFileSync(join(dir, 'key.pem'), 'utf8') },
  });
});
afterAll(async () => {
  await service.stop();
  rmSync(dir, { recursive: true, force: true });
});

function secureGet(path: string, ca: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const req = request(`${service.origin.replace('http:', 'https:')}${path}`, { ca }, (res) => {
      res.resume();
      resolve(res.statusCode ?? 0);
    });
    req.on('error', reject);
    req.end();
  });
}

describe('the fake service with a certificate', () => {
  it('answers plain HTTP and TLS on the one port', async () => {
    service.setRelease({ version: '0.3.9', url: 'https://127.0.0.1/a', signature: 's' });
    const path = '/api/updates/windows?version=0.3.8&target=darwin&arch=x86_64';
    expect((await fetch(service.origin + path)).status).toBe(200);
    expect(await secureGet(path, cert)).toBe(200);
  });

  it('is refused by a client that does not trust its certificate', async () => {
    // The handshake reaches the certificate and refuses it: not a connection or protocol error.
    await expect(secureGet('/api/v1/me', '')).rejects.toMatchObject({
      code: 'DEPTH_ZERO_SELF_SIGNED_CERT',
      message: 'self-signed certificate',
    });
  });
});
