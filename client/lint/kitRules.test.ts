// @vitest-environment node
// The rules that keep dialogs, labels and the old error texts to the kit, each its own module, as
// the project's ESLint set-up turns them on: every block that holds a file adds its rules to the
// others' (a later block no longer replaces an earlier one's list).
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const RULES = [
  'quorvel/kit-dialogs',
  'quorvel/kit-labels',
  'quorvel/removed-error-texts',
  'quorvel/hand-load',
];

async function findings(body: string, path: string): Promise<string[]> {
  const code = `export function Sample({ text }: { text: string }) {
  ${body}
}`;
  return (await lintSample(code, path)).flatMap((m) => (RULES.includes(m.ruleId ?? '') ? [m.ruleId!] : []));
}

describe("the kit's rules in their rooms", () => {
  beforeAll(() => findings('return null;', 'src/job/page/JobNotes.tsx'), WARM_UP);

  it.each<[string, string, string, string[]]>([
    [
      'a dialog by hand',
      'src/job/page/JobNotes.tsx',
      'return <div role="dialog">{text}</div>;',
      ['quorvel/kit-dialogs'],
    ],
    [
      'a modal by hand',
      'src/core/alerts/Sample.tsx',
      'return <div aria-modal="true">{text}</div>;',
      ['quorvel/kit-dialogs'],
    ],
    [
      'a label by hand',
      'src/desk/audit/DeskAuditPage.tsx',
      'return <label>{text}</label>;',
      ['quorvel/kit-labels'],
    ],
    [
      // The screen block's own rules and the kit's hold together in a screen room.
      'a label and a loader by hand in a screen',
      'src/job/page/JobNotes.tsx',
      'const ticket = ++count.current; void ticket; return <label>{text}</label>;',
      ['quorvel/hand-load', 'quorvel/kit-labels'],
    ],
    [
      'an old error text anywhere',
      'src/core/Sample.ts',
      'return jobErrorText(text);',
      ['quorvel/removed-error-texts'],
    ],
    ['the kit itself', 'src/ui/Sample.tsx', 'return <label>{text}</label>;', []],
  ])('%s', async (_case, path, body, expected) => {
    expect((await findings(body, path)).sort()).toEqual(expected);
  });
});
