import { describe, expect, it } from 'vitest';
import { requestHashOf, sha256Base64 } from './hashes';
import { humanCheckUrl } from './humanCheckUrl';

describe('humanCheckUrl', () => {
  it.each([
    [
      'http://127.0.0.1:47801',
      'accept_job',
      'quorvel://localhost',
      'http://127.0.0.1:47801/human-check?action=accept_job&origin=quorvel%3A%2F%2Flocalhost',
    ],
    [
      'https://api.example.test/api/v1',
      'post job',
      'http://localhost:5173',
      'https://api.example.test/human-check?action=post+job&origin=http%3A%2F%2Flocalhost%3A5173',
    ],
    [
      'https://api.example.test/',
      'a&b=c/d?',
      'null',
      'https://api.example.test/human-check?action=a%26b%3Dc%2Fd%3F&origin=null',
    ],
  ])('%s with %s', (site, action, origin, expected) => {
    expect(humanCheckUrl(site, action, origin)).toBe(expected);
  });
});

describe('request digests', () => {
  it('encodes SHA-256 as padded base64 and as base64url without padding, over UTF-8', async () => {
    expect(await sha256Base64('abc')).toBe('ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=');
    expect(await sha256Base64('accept_job\n{"note":"café"}')).toBe(
      '59/4yCbkmEzBBtO9BB7CgqrauciNzOSI8DRIY3TIDd0=',
    );
    expect(await requestHashOf('accept_job', '{"note":"café"}')).toBe(
      '59_4yCbkmEzBBtO9BB7CgqrauciNzOSI8DRIY3TIDd0',
    );
    expect(await requestHashOf('post_job', 'null')).toBe('tDhidsBwxDSgQVK3O2Yb-W2KMCKZdgjQRCRc-M9QSTk');
  });
});
