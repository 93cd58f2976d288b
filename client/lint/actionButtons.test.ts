// @vitest-environment node
// The screen rooms' rules for action buttons, as the project's ESLint set-up applies them: a running
// control is not disabled by hand, and a confirmation is asked in the kit's dialog or in place.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const DISABLED = 'Keep a running control focusable';
const CONFIRM = 'Ask a confirmation through useConfirm';

/** The messages of the two rules for `code` placed in `path`. */
async function findings(code: string, path = 'src/job/money/AnswersList.tsx'): Promise<string[]> {
  return (await lintSample(code, path))
    .map((m) => m.message)
    .filter((m) => m.startsWith(DISABLED) || m.startsWith(CONFIRM))
    .map((m) => (m.startsWith(DISABLED) ? 'disabled' : 'confirm'));
}

const panel = (body: string, imports = '') => `import { useState } from 'react';
${imports}
export function Panel({ busy, go }: { busy: string | null; go: () => void }) {
  const [open, setOpen] = useState(false);
  const sending = busy !== null;
  const action = { busy: sending };
  void action;
  return (<div>${body}</div>);
}`;

describe('the action button rules in the screen rooms', () => {
  beforeAll(() => findings('export {};'), WARM_UP);

  it.each<[string, string, string[]]>([
    [
      'a button disabled while busy',
      '<button disabled={busy !== null} onClick={go}>Pay</button>',
      ['disabled'],
    ],
    [
      'a button disabled by a busy flag among others',
      '<button disabled={open || sending}>Save</button>',
      ['disabled'],
    ],
    ["a button disabled by a hook's busy", '<button disabled={action.busy}>Save</button>', ['disabled']],
    ['a button disabled for its own reasons', '<button disabled={!open}>Save</button>', []],
    ['a field disabled while busy', '<input disabled={sending} />', []],
    [
      'the busy props of the kit',
      '<button {...actionControl(busy !== null, busy === "pay")} onClick={go}>Pay</button>',
      [],
    ],
    [
      'a question answered by hand',
      '<p>Cancelling now is free.</p><button onClick={go}>{sending ? "Cancelling…" : "Yes, cancel it"}</button><button onClick={() => setOpen(false)}>Keep the job</button>',
      ['confirm'],
    ],
    ['a "Keep it" answer by hand', '<button onClick={() => setOpen(false)}>Keep it</button>', ['confirm']],
    [
      'the same question in the dialog',
      '<Dialog label="Cancel" onClose={() => setOpen(false)}><button onClick={go}>Yes, cancel it</button><button onClick={() => setOpen(false)}>Keep it</button></Dialog>',
      [],
    ],
    [
      'a question in place',
      '<InlineConfirm open={open} opener={<button onClick={() => setOpen(true)}>Remove</button>} onCancel={() => setOpen(false)}><button onClick={go}>Yes, remove</button></InlineConfirm>',
      [],
    ],
    ['a choice that is no answer', '<button onClick={go}>Keep the parts</button>', []],
  ])('%s', async (_name, body, expected) => {
    expect(await findings(panel(body))).toEqual(expected);
  });

  it('leaves the UI kit, which builds these controls, alone', async () => {
    expect(
      await findings(panel('<button disabled={busy !== null}>Yes, go</button>'), 'src/ui/Thing.tsx'),
    ).toEqual([]);
  });
});
