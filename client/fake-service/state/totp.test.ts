import { describe, expect, it } from 'vitest';
import { base32Decode, base32Encode, totpCode, totpFromBytes, totpMatches } from './totp';

// The SHA-1 vectors of RFC 6238's appendix: the key is the ASCII "12345678901234567890".
const KEY = Buffer.from('12345678901234567890');

describe('totp', () => {
  it.each([
    [59, '94287082'],
    [1111111109, '07081804'],
    [1234567890, '89005924'],
    [20000000000, '65353130'],
  ])('at %i s the eight-digit code is %s', (seconds, code) => {
    expect(totpFromBytes(KEY, seconds * 1000, 8)).toBe(code);
  });

  it('reads its own base32 back, and the six-digit code is the last six of the eight', () => {
    const secret = base32Encode(KEY);
    expect(secret).toBe('GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ');
    expect(base32Decode(secret.toLowerCase())).toEqual(KEY);
    expect(totpCode(secret, 59_000)).toBe('287082');
  });

  it('takes the step either side of now, and nothing further', () => {
    const secret = base32Encode(KEY);
    const now = 1111111109_000;
    expect(totpMatches(secret, totpCode(secret, now - 30_000), now)).toBe(true);
    expect(totpMatches(secret, totpCode(secret, now + 30_000), now)).toBe(true);
    expect(totpMatches(secret, totpCode(secret, now - 90_000), now)).toBe(false);
  });
});
