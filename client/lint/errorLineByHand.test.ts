// @vitest-environment node
// The rule, as the project's ESLint set-up applies it, that keeps a screen from drawing a failure's
// line by hand instead of with the kit's ErrorLine.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const RULE = "Show a failure's line with ErrorLine";

async function count(body: string): Promise<number> {
  const code = `import { ErrorLine } from '../../ui/ErrorLine';
export function Lines({ text }: { text: string | null }) {
  return (<main>${body}</main>);
}`;
  return (await lintSample(code, 'src/job/page/JobNotes.tsx')).filter((m) => m.message.startsWith(RULE))
    .length;
}

describe("a failure's line drawn by hand", () => {
  beforeAll(() => count(''), WARM_UP);

  it.each<[string, string, number]>([
    ['an error paragraph that alerts', '<p className="error" role="alert">{text}</p>', 1],
    ['the same with its role first', '<p role="alert" className="error">{text}</p>', 1],
    ['the kit line', '<ErrorLine text={text} />', 0],
    ['an error paragraph that does not alert (a standing fact)', '<p className="error">{text}</p>', 0],
  ])('%s: %i finding(s)', async (_case, body, expected) => {
    expect(await count(body)).toBe(expected);
  });
});
