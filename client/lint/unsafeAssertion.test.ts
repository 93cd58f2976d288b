// @vitest-environment node
// The screen rooms' rule against an assertion that narrows a value to a type it may not have, as the
// project's ESLint set-up applies it with the type checker: the casts a rule matching the client's
// name let through (in a `.then`, of an answer's field, under another name, handed to a reader).
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const RULE = '@typescript-eslint/no-unsafe-type-assertion';
const SCREEN = 'src/job/page/JobNotes.tsx';

/** The findings of the rule for `body`, placed in `path` under the imports a screen has. */
async function findings(body: string, path = SCREEN): Promise<number> {
  const code = `import type { ApiClient } from '../../core/api/apiClient';
import type { Job, JobStatus } from '../../core/api/records/job';
import type { ActivityEvent } from '../../core/api/records/board';
declare const api: ApiClient;
declare const client: ApiClient;
declare const event: ActivityEvent;
declare function readJob(value: unknown): Job;
${body}`;
  return (await lintSample(code, path)).filter((m) => m.ruleId === RULE).length;
}

describe('unsafe assertions in the screen rooms', () => {
  beforeAll(() => findings('export {};'), WARM_UP);

  it.each<[string, string, number]>([
    [
      'an answer cast in a .then',
      'export const p = api.activity().then((rows) => rows as unknown as Job[]);',
      1,
    ],
    ["an answer's field cast to a narrower type", 'export const s = event.status as JobStatus;', 1],
    [
      'the client under another name',
      "export const p = client.me().then((me) => me.user.role as 'ADMIN');",
      1,
    ],
    ['a parsed text read as a record', "export const j = JSON.parse('{}') as Job;", 1],
    ['an unknown narrowed by a cast', 'export const read = (value: unknown) => value as Job;', 1],
    ['a reader that takes the answer as unknown', "export const p = api.refreshJob('1').then(readJob);", 0],
    ['a widening', 'export const s: string = event.status as string;', 0],
    ['a constant', "export const kinds = ['a', 'b'] as const;", 0],
    ['a typed answer', "export const p: Promise<Job> = api.refreshJob('1');", 0],
  ])('%s', async (_case, body, expected) => {
    expect(await findings(body)).toBe(expected);
  });

  it('leaves the tests alone', async () => {
    expect(
      await findings('export const s = event.status as JobStatus;', 'src/job/page/JobPage.test.tsx'),
    ).toBe(0);
  });
});
