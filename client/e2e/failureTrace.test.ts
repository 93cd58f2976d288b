import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { failureFileStem, keepFailureTrace, type TracedPage } from './failureTrace';

function fakePage(
  options: { closed?: boolean; tree?: string; pictureFails?: boolean; url?: string } = {},
): TracedPage {
  return {
    isClosed: () => options.closed ?? false,
    url: () => options.url ?? 'http://127.0.0.1:4000/',
    screenshot: async ({ path }) => {
      if (options.pictureFails) throw new Error('Target crashed\nstack');
      const { writeFile } = await import('node:fs/promises');
      await writeFile(path, 'png');
    },
    locator: () => ({
      ariaSnapshot: async () => {
        if (options.tree === undefined) throw new Error('Timeout 10000ms exceeded.');
        return options.tree;
      },
    }),
  };
}

describe('failureFileStem', () => {
  it.each([
    [
      'a two-step account signs in with its authenticator code',
      'a-two-step-account-signs-in-with-its-authenticator-code-failed',
    ],
    [
      'the desk\'s alerts: 3 of 5 (shown); no "tutorial"',
      'the-desk-s-alerts-3-of-5-shown-no-tutorial-failed',
    ],
    ['…', 'flow-failed'],
  ])('names %j as %j', (name, stem) => {
    expect(failureFileStem(name)).toBe(stem);
  });

  it('cuts a long name at a word', () => {
    const stem = failureFileStem(`${'hangar '.repeat(30)}door`);
    expect(stem).toBe(`${'hangar-'.repeat(16)}hangar-failed`);
  });
});

describe('keepFailureTrace', () => {
  let dir = '';
  afterEach(async () => {
    await rm(dir, { recursive: true, force: true });
  });

  it('leaves the screenshot and accessible tree of each open page beside the flow name', async () => {
    dir = await mkdtemp(join(tmpdir(), 'failure-trace-'));
    const written = await keepFailureTrace(
      [
        fakePage({ tree: '- heading "Sign in" [level=1]' }),
        fakePage({ closed: true }),
        fakePage({ pictureFails: true }),
      ],
      'signs in',
      dir,
    );
    expect((await readdir(dir)).sort()).toEqual([
      'signs-in-failed-page1.aria.yml',
      'signs-in-failed-page1.png',
      'signs-in-failed-page2.aria.yml',
    ]);
    expect(written).toHaveLength(3);
    expect(await readFile(join(dir, 'signs-in-failed-page1.aria.yml'), 'utf8')).toBe(
      '# http://127.0.0.1:4000/\n- heading "Sign in" [level=1]\n',
    );
    expect(await readFile(join(dir, 'signs-in-failed-page2.aria.yml'), 'utf8')).toBe(
      '# http://127.0.0.1:4000/\n# no screenshot: Target crashed\n# no accessible tree: Timeout 10000ms exceeded.\n',
    );
  });

  it('names a single page by the flow alone, and writes nothing without an open page of the flow', async () => {
    dir = await mkdtemp(join(tmpdir(), 'failure-trace-'));
    await keepFailureTrace([fakePage({ tree: '- main' })], 'one page', dir);
    expect((await readdir(dir)).sort()).toEqual(['one-page-failed.aria.yml', 'one-page-failed.png']);
    expect(
      await keepFailureTrace(
        [fakePage({ closed: true }), fakePage({ url: 'about:blank', tree: '' })],
        'none',
        join(dir, 'none'),
      ),
    ).toEqual([]);
    expect(await readdir(dir)).not.toContain('none');
  });
});
