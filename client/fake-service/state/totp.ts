// Time-based one-time codes (RFC 6238 over RFC 4226): HMAC-SHA1 of the 30-second step, six
// digits, with the secret shared as base32. The service checks codes with it and the tests
// compute the codes an authenticator app would show.
import { createHmac, randomBytes } from 'node:crypto';

const BASE32 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
export const TOTP_STEP_SECONDS = 30;
export const TOTP_DIGITS = 6;

export function base32Encode(bytes: Uint8Array): string {
  let bits = 0;
  let value = 0;
  let out = '';
  for (const byte of bytes) {
    value = (value << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      out += BASE32[(value >>> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  if (bits > 0) out += BASE32[(value << (5 - bits)) & 31];
  return out;
}

/** The bytes of a base32 secret; blanks and padding are ignored, case does not matter. */
export function base32Decode(secret: string): Buffer {
  const clean = secret.toUpperCase().replace(/[\s=]/g, '');
  const bytes: number[] = [];
  let bits = 0;
  let value = 0;
  for (const char of clean) {
    const index = BASE32.indexOf(char);
    if (index < 0) throw new Error(`"${char}" is not a base32 letter`);
    value = (value << 5) | index;
    bits += 5;
    if (bits >= 8) {
      bytes.push((value >>> (bits - 8)) & 255);
      bits -= 8;
    }
  }
  return Buffer.from(bytes);
}

/** The code for the secret's raw bytes at a time (milliseconds since the epoch). */
export function totpFromBytes(key: Uint8Array, atMs: number, digits = TOTP_DIGITS): string {
  const counter = Buffer.alloc(8);
  counter.writeBigUInt64BE(BigInt(Math.floor(atMs / 1000 / TOTP_STEP_SECONDS)));
  const mac = createHmac('sha1', key).update(counter).digest();
  const offset = mac[mac.length - 1]! & 15;
  const binary = mac.readUInt32BE(offset) & 0x7fffffff;
  return String(binary % 10 ** digits).padStart(digits, '0');
}

/** The six-digit code an authenticator shows for the base32 secret at a time. */
export function totpCode(secret: string, atMs: number): string {
  return totpFromBytes(base32Decode(secret), atMs);
}

/** Whether the code is the one for now or for the step either side of it (clocks drift). */
export function totpMatches(secret: string, code: string, atMs: number): boolean {
  const typed = code.replace(/\s/g, '');
  return [-1, 0, 1].some((step) => totpCode(secret, atMs + step * TOTP_STEP_SECONDS * 1000) === typed);
}

export function newTotpSecret(): string {
  return base32Encode(randomBytes(20));
}
