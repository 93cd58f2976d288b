// @vitest-environment node
// The rule, as the project's ESLint set-up applies it, that keeps a screen from writing a live region
// around a kit line that carries its own.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const RULE = 'OutcomeLine, DeskNoticeLine and ErrorLine carry their own live region';

async function count(body: string): Promise<number> {
  const code = `import { OutcomeLine } from '../../ui/OutcomeLine';
import { ErrorLine } from '../../ui/ErrorLine';
export function Lines({ text }: { text: string | null }) {
  return (<main>${body}</main>);
}`;
  return (await lintSample(code, 'src/desk/audit/DeskAuditPage.tsx')).filter((m) =>
    m.message.startsWith(RULE),
  ).length;
}

describe('no live region around a kit outcome line', () => {
  beforeAll(() => count(''), WARM_UP);

  it.each<[string, string, number]>([
    ['a status region around it', '<div role="status"><OutcomeLine text={text} /></div>', 1],
    [
      'a polite region around a line shown on a condition',
      '<div aria-live="polite">{text && <ErrorLine text={text} />}</div>',
      1,
    ],
    [
      'the role after another attribute',
      '<div className="x" role="status"><OutcomeLine text={text} /></div>',
      1,
    ],
    ['the line on its own', '<OutcomeLine text={text} />', 0],
    [
      'a region holding words of its own beside the line',
      '<div><p role="status">{text}</p><OutcomeLine text={text} /></div>',
      0,
    ],
  ])('%s: %i finding(s)', async (_case, body, expected) => {
    expect(await count(body)).toBe(expected);
  });
});
