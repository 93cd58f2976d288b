// @vitest-environment node
// The short-functions rule: the core rule's count, the project's message.
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';
import shortFunctions from './shortFunctions.js';

/** The rule's messages on a text, with a limit of three lines. */
async function messages(text: string): Promise<string[]> {
  const eslint = new ESLint({
    overrideConfigFile: true,
    overrideConfig: [
      {
        files: ['**/*.js'],
        plugins: { quorvel: { rules: { 'short-functions': shortFunctions } } },
        rules: { 'quorvel/short-functions': ['error', { max: 3, skipBlankLines: true, skipComments: true }] },
      },
    ],
  });
  const [result] = await eslint.lintText(text, { filePath: 'screen.js' });
  return result!.messages.map((m) => m.message);
}

describe('the short-functions rule', () => {
  it('names the split for a function over the limit', async () => {
    expect(await messages('function Screen() {\n  a();\n  b();\n  c();\n}\n')).toEqual([
      "Function 'Screen' has 5 lines, over 3: split it into a hook holding its state and actions and section components named for what they show (see work/post/PostJobForm).",
    ]);
  });

  it('counts neither blank lines nor comments', async () => {
    expect(await messages('function Screen() {\n\n  // what it does\n  a();\n}\n')).toEqual([]);
  });
});
