// @vitest-environment node
// The rule against casting what an API client method answers.
import { Linter } from 'eslint';
import tseslint from 'typescript-eslint';
import { describe, expect, it } from 'vitest';
import noApiCast from './noApiCast.js';

const linter = new Linter({ configType: 'flat' });

function casts(code: string, options: { anyCall?: boolean } = {}): string[] {
  return linter
    .verify(
      code,
      [
        {
          files: ['**/*.ts'],
          languageOptions: { parser: tseslint.parser },
          plugins: { quorvel: { rules: { 'no-api-cast': noApiCast } } },
          rules: { 'quorvel/no-api-cast': ['error', options] },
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
    [
      'an answer through a default',
      'async function f() { return ((await api.helpInfo()) ?? {}) as Info; }',
      'helpInfo',
    ],
    [
      'an answer through a non-null assertion',
      'async function f() { return (await api.me())! as Me; }',
      'me',
    ],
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

  describe('an answer bound to a name', () => {
    it.each([
      [
        'a cast of it',
        'async function f() { const answer = await api.blocks(); return answer as Person[]; }',
        'Do not cast answer, the answer of api.blocks()',
      ],
      [
        'a cast of it through a default',
        'async function f() { const answer = await api.blocks(); return (answer ?? []) as Person[]; }',
        'Do not cast answer, the answer of api.blocks()',
      ],
      [
        'a reader of the module taking it as unknown',
        'function readFees(value: unknown) { return value; } async function f() { return readFees(await api.serviceFees()); }',
        'Do not hand the answer of api.serviceFees() to readFees() as unknown',
      ],
      [
        'a bound answer handed to an arrow that takes unknown',
        'const read = (value: unknown = null) => value; async function f() { const fees = await api.serviceFees(); return read(fees); }',
        'Do not hand the answer of api.serviceFees() to read() as unknown',
      ],
    ])('refuses %s', (_case, code, message) => {
      expect(casts(code)).toEqual([expect.stringContaining(message)]);
    });

    it.each([
      [
        'a reader taking the record type',
        'function readFees(value: Fees) { return value; } async function f() { return readFees(await api.serviceFees()); }',
      ],
      [
        'a cast of a member of it',
        'async function f() { const me = await api.me(); return me.user.role as Role; }',
      ],
      [
        'an unknown parameter given something else',
        'function show(value: unknown) { return value; } show(row);',
      ],
      [
        'a name bound to another object’s call',
        'async function f() { const row = await store.read(); return row as Row; }',
      ],
      [
        'a name of the same spelling in another function',
        'async function f() { const a = await api.me(); return a; } function g(a: unknown) { return a as Me; }',
      ],
    ])('lets %s pass', (_case, code) => {
      expect(casts(code)).toEqual([]);
    });
  });

  describe('in the screen rooms', () => {
    const screen = (code: string) => casts(code, { anyCall: true });

    it.each([
      [
        'an awaited call',
        'async function f(load: () => Promise<unknown>) { return (await load()) as Terms; }',
      ],
      [
        'an awaited call through a default',
        'async function f(call: () => Promise<unknown>) { return ((await call()) ?? {}) as Info; }',
      ],
      ['a call read as a promise', 'const p = load() as Promise<Terms>;'],
    ])('refuses a cast of %s', (_case, code) => {
      expect(screen(code)).toEqual([expect.stringContaining('type the call instead')]);
    });

    it.each([
      [
        'a method of a hand-written client',
        'interface LookupApi { serviceFees(): Promise<unknown>; }',
        'serviceFees',
      ],
      ['a function member of one', 'type FeesApi = { serviceFees: () => Promise<unknown> };', 'serviceFees'],
      [
        'the client a component takes',
        'interface Props { api: { keepJobOpen(id: string): Promise<unknown> } }',
        'keepJobOpen',
      ],
    ])('refuses %s answering Promise<unknown>', (_case, code, method) => {
      expect(screen(code)).toEqual([expect.stringContaining(`${method}() as answering Promise<unknown>`)]);
    });

    it.each([
      ['an action whose answer is not read', 'function run(call: () => Promise<unknown>) { return call(); }'],
      ['a callback of the props', 'interface Props { onMoved: () => Promise<unknown> }'],
      ['a typed client', "type LookupApi = Pick<ApiClient, 'serviceFees'>;"],
      ['a constant', "const kinds = ['a', 'b'] as const;"],
      ['a cast of a value that is not called', 'const row = value as Row;'],
    ])('lets %s pass', (_case, code) => {
      expect(screen(code)).toEqual([]);
    });

    it('keeps the cast of a call outside the screen rooms to the client', () => {
      expect(casts('async function f(load: () => Promise<unknown>) { return (await load()) as T; }')).toEqual(
        [],
      );
    });
  });
});
