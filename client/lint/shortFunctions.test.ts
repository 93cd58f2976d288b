// @vitest-environment node
// The short-functions rule: the core rule's count, the project's message, and where the project's
// ESLint set-up applies it.
import { ESLint } from 'eslint';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import shortFunctions from './shortFunctions.js';

/** The rule's messages on a text, with a limit of three lines. */
async function messages(text: string): Promise<string[]> {
  const eslint = new ESLint({
    overrideConfigFile: true,
    overrideConfig: [
      {
        files: ['**/*.js'],
        plugins: { quorvel: { rules: { 'short-functions': shortFunctions } } },
        rules: { 'quorvel/short-functions': ['error', { max: 3 }] },
      },
    ],
  });
  const [result] = await eslint.lintText(text, { filePath: 'screen.js' });
  return result!.messages.map((m) => m.message);
}

describe('the short-functions rule', () => {
  it('names the split for a function over the limit', async () => {
    expect(await messages('function Screen() {\n  a();\n  b();\n  c();\n}\n')).toEqual([
      "Function 'Screen' has 5 lines, over 3: split it: a screen into a hook holding its state and actions and section components named for what they show (see work/post/PostJobForm), a table of routes or cases into named groups of small functions.",
    ]);
  });
});

describe('the short-functions rule as the project applies it', () => {
  const eslint = new ESLint({ cwd: fileURLToPath(new URL('..', import.meta.url)) });

  /** A function of `lines` lines, all but its first, last and one call blank or comments. */
  function functionOf(lines: number): string {
    const body = Array.from({ length: lines - 3 }, (_, i) => (i % 2 === 0 ? '' : '  // why it is so'));
    return ['export function longOne(): number {', ...body, '  return 1;', '}', ''].join('\n');
  }

  /** Whether the project's set-up finds `code`, placed in `path`, too long. */
  async function tooLong(code: string, path: string): Promise<boolean> {
    const [result] = await eslint.lintText(code, { filePath: path });
    return result!.messages.some((m) => m.ruleId === 'quorvel/short-functions');
  }

  // The first run loads the set-up and its parsers, which on a busy machine takes a while.
  beforeAll(() => eslint.lintText('export {};', { filePath: 'src/ui/x.ts' }), 120_000);

  it.each([
    ['a screen module', 'src/work/longOne.ts', 151, true],
    ['a screen module at the limit', 'src/work/longOne.ts', 150, false],
    ['a fake service route', 'fake-service/routes/longOne.ts', 151, true],
    ['a fake service seed', 'fake-service/state/longOne.ts', 151, true],
    ['a client test', 'src/work/longOne.test.ts', 151, false],
    ['a fake service test', 'fake-service/routes/longOne.test.ts', 151, false],
  ])('counts every line, blank lines and comments too, in %s', async (_what, path, lines, expected) => {
    expect(await tooLong(functionOf(lines), path)).toBe(expected);
  });
});
