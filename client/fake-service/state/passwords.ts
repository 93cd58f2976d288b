// Passwords are kept only as salted scrypt hashes, so the state file holds no password a person
// typed. The seeded accounts share one password and so one hash, made once per process.
import { randomBytes, scryptSync, timingSafeEqual } from 'node:crypto';

const KEY_BYTES = 32;
const shared = new Map<string, string>();

/** `scrypt:<salt>:<hash>`, with a new random salt unless one is given. */
export function passwordHash(password: string, salt = randomBytes(16).toString('base64')): string {
  return `scrypt:${salt}:${scryptSync(password, salt, KEY_BYTES).toString('base64')}`;
}

/** The hash the seeded accounts share for their one password. */
export function sharedPasswordHash(password: string): string {
  let hash = shared.get(password);
  if (hash === undefined) shared.set(password, (hash = passwordHash(password)));
  return hash;
}

/** Whether `given` is the password of the stored hash; false for anything but a string. */
export function passwordMatches(stored: string, given: unknown): boolean {
  const [scheme, salt, hash] = stored.split(':');
  if (typeof given !== 'string' || scheme !== 'scrypt' || !salt || !hash) return false;
  const expected = Buffer.from(hash, 'base64');
  return timingSafeEqual(scryptSync(given, salt, expected.length), expected);
}
