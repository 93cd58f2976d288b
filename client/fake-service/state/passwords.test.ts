// Passwords kept as salted hashes: the right one matches, nothing else does.
import { describe, expect, it } from 'vitest';
import { passwordHash, passwordMatches, sharedPasswordHash } from './passwords';

describe('password hashes', () => {
  const stored = passwordHash('Hangar-door-42!');

  it.each([
    ['the password', 'Hangar-door-42!', true],
    ['another password', 'Hangar-door-43!', false],
    ['the empty string', '', false],
    ['no password at all', undefined, false],
    ['a number', 42, false],
  ])('%s matches: %s', (_, given, matches) => {
    expect(passwordMatches(stored, given)).toBe(matches);
  });

  it('salts each hash, and a stored value of another form matches nothing', () => {
    expect(passwordHash('Hangar-door-42!')).not.toBe(stored);
    expect(stored).not.toContain('Hangar-door-42!');
    for (const odd of ['Hangar-door-42!', 'scrypt::', 'bcrypt:a:b', ''])
      expect(passwordMatches(odd, 'Hangar-door-42!')).toBe(false);
    expect(sharedPasswordHash('Seeded-1!')).toBe(sharedPasswordHash('Seeded-1!'));
  });
});
