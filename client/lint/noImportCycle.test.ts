// @vitest-environment node
// The import-circle rule on a small tree of modules written to disk.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { ESLint } from 'eslint';
import tseslint from 'typescript-eslint';
import { afterEach, describe, expect, it } from 'vitest';
import noImportCycle from './noImportCycle.js';

let dir: string;
afterEach(() => rmSync(dir, { recursive: true, force: true }));

/** Lints a tree of files; gives each file's circle messages. */
async function circles(files: Record<string, string>): Promise<Record<string, string[]>> {
  dir = mkdtempSync(join(tmpdir(), 'import-circles-'));
  for (const [name, text] of Object.entries(files)) {
    mkdirSync(dirname(join(dir, name)), { recursive: true });
    writeFileSync(join(dir, name), text);
  }
  const eslint = new ESLint({
    cwd: dir,
    overrideConfigFile: true,
    overrideConfig: [
      {
        files: ['**/*.ts'],
        languageOptions: { parser: tseslint.parser },
        plugins: { quorvel: { rules: { 'no-import-cycle': noImportCycle } } },
        rules: { 'quorvel/no-import-cycle': ['error', { root: 'service' }] },
      },
    ],
  });
  const results = await eslint.lintFiles(Object.keys(files));
  return Object.fromEntries(
    results.map((r) => [r.filePath.slice(dir.length + 1), r.messages.map((m) => m.message)]),
  );
}

describe('the import-circle rule', () => {
  it('names the circle an import closes, at both ends, across rooms', async () => {
    const found = await circles({
      'service/state/fees.ts': "import { post } from '../routes/posting';\nexport const FEES = post;\n",
      'service/routes/posting.ts': "import { FEES } from '../state/fees';\nexport const post = () => FEES;\n",
    });
    expect(found['service/state/fees.ts']).toEqual([
      expect.stringContaining('state/fees.ts → routes/posting.ts → state/fees.ts'),
    ]);
    expect(found['service/routes/posting.ts']).toHaveLength(1);
  });

  it.each([
    ['a type-only import', "import type { B } from './b';\nexport type A = B;\n"],
    ['an import whose names are all types', "import { type B } from './b';\nexport type A = B;\n"],
    ['a type re-export', "export type { B } from './b';\n"],
  ])('counts %s in a circle', async (_, text) => {
    const found = await circles({
      'service/a.ts': text,
      'service/b.ts': "import { A } from './a';\nexport type B = typeof A;\nexport const b = A;\n",
    });
    expect(found['service/a.ts']).toEqual([expect.stringContaining('a.ts → b.ts → a.ts')]);
    expect(found['service/b.ts']).toEqual([expect.stringContaining('b.ts → a.ts → b.ts')]);
  });

  it('lets an import pass that nothing leads back from', async () => {
    const found = await circles({
      'service/a.ts': 'export const A = 1;\n',
      'service/b.ts': "import type { A } from './a';\nexport type B = A;\n",
    });
    expect(found).toEqual({ 'service/a.ts': [], 'service/b.ts': [] });
  });

  it('finds a longer circle through a folder index, and ignores modules outside its root', async () => {
    const found = await circles({
      'service/a.ts': "import { b } from './rooms';\nexport const a = b;\n",
      'service/rooms/index.ts': "export { b } from './b';\n",
      'service/rooms/b.ts': "import { a } from '../a';\nexport const b = () => a;\n",
      'outside/x.ts': "import { y } from './y';\nexport const x = y;\n",
      'outside/y.ts': "import { x } from './x';\nexport const y = () => x;\n",
    });
    expect(found['service/a.ts']).toEqual([
      expect.stringContaining('a.ts → rooms/index.ts → rooms/b.ts → a.ts'),
    ]);
    expect(found['outside/x.ts']).toEqual([]);
  });
});
