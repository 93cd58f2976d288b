// @vitest-environment node
// The short-functions rule: the core rule's count, the project's message, and where the project's
// ESLint set-up applies it.
import { ESLint } from 'eslint';
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';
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
  /** A function of `lines` lines, all but its first, last and one call blank or comments. */
  function functionOf(lines: number): string {
    const body = Array.from({ length: lines - 3 }, (_, i) => (i % 2 === 0 ? '' : '  // why it is so'));
    return ['export function longOne(): number {', ...body, '  return 1;', '}', ''].join('\n');
  }

  /** Whether the project's set-up finds `code`, placed in `path`, too long. */
  async function tooLong(code: string, path: string): Promise<boolean> {
    return (await lintSample(code, path)).some((m) => m.ruleId === 'quorvel/short-functions');
  }

  beforeAll(() => lintSample('export {};', 'src/work/lazy.tsx'), WARM_UP);

  it.each([
    ['a screen module', 'src/work/lazy.tsx', 151, true],
    ['a screen module at the limit', 'src/work/lazy.tsx', 150, false],
    ['a fake service route', 'fake-service/routes/longOne.ts', 151, true],
    ['a fake service seed', 'fake-service/state/longOne.ts', 151, true],
    ['a client test', 'src/work/longOne.test.ts', 151, false],
    ['a fake service test', 'fake-service/routes/longOne.test.ts', 151, false],
  ])('counts every line, blank lines and comments too, in %s', async (_what, path, lines, expected) => {
    expect(await tooLong(functionOf(lines), path)).toBe(expected);
  });
});
