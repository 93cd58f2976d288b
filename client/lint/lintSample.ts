// Lints a sample of code with the project's ESLint set-up, as the file at `path`. The screen rooms
// are linted with the project's types, which know only the files on disk: a sample placed in a
// screen room takes the place of a file that exists there (its text replaced by the sample's, on
// disk nothing changes).
import { ESLint, type Linter } from 'eslint';
import { fileURLToPath } from 'node:url';
import { expect } from 'vitest';

const eslint = new ESLint({ cwd: fileURLToPath(new URL('..', import.meta.url)) });

/** The messages for `code` as the file at `path`; a sample that cannot be parsed fails the test. */
export async function lintSample(code: string, path: string): Promise<Linter.LintMessage[]> {
  const [result] = await eslint.lintText(code, { filePath: path });
  expect(result!.messages.filter((m) => m.fatal).map((m) => m.message)).toEqual([]);
  return result!.messages;
}

/** The first run loads the set-up, its parsers and the project's types, which on a busy machine takes a while. */
export const WARM_UP = 300_000;
