// @vitest-environment node
// The rule against casting what an API client method answers.
import { Linter } from 'eslint';
import tseslint from 'typescript-eslint';
import { describe, expect, it } from 'vitest';
import noApiCast from './noApiCast.js';

const linter = new Linter({ configType: 'flat' });

function casts(code: string): string[] {
  return linter
    .verify(
      code,
      [
        {
          files: ['**/*.ts'],
          languageOptions: { parser: tseslint.parser },
          plugins: { quorvel: { rules: { 'no-api-cast': noApiCast } } },
          rules: { 'quorvel/no-api-cast': 'error' },
        },
      ],
      'file.ts',
    )
    .map((message) => message.message);
}

describe('the rule against casting an API answer', () => {
  it.each([
    ['a promise', 'const p = api.deskLevels() as Promise<Levels>;', 'deskLevels'],
    ['an awaited answer', 'async function f() { return (await api.photos(id)) as Photo[]; }', 'photos'],
    ['through an optional chain', 'async function f() { return (await api?.me()) as Me; }', 'me'],
    [
      'the client held by a component',
      'async function f() { return (await this.api.person(id)) as P; }',
      'person',
    ],
    ['the client in props', 'const p = props.api.pricing() as Promise<Settings>;', 'pricing'],
    ['an angle-bracket assertion', 'const p = <Promise<Levels>>api.deskLevels();', 'deskLevels'],
  ])('refuses a cast of %s', (_case, code, method) => {
    expect(casts(code)).toEqual([expect.stringContaining(`api.${method}()`)]);
  });

  it.each([
    [
      'a typed answer',
      'async function f() { const levels: Levels = await api.deskLevels(); return levels; }',
    ],
    ['a cast of something else', 'const n = Object.keys(rows) as Name[];'],
    ['a cast of a member of the answer', 'async function f() { return (await api.me()).user.role as Role; }'],
    ['a call on another object', 'async function f() { return (await store.read()) as Row; }'],
    ['a client under another name', 'const p = client.deskLevels() as Promise<Levels>;'],
  ])('lets %s pass', (_case, code) => {
    expect(casts(code)).toEqual([]);
  });
});
