// @vitest-environment node
// The screen rooms' rules for busy state and action buttons, as the project's ESLint set-up applies
// them: a busy state is known by what it does (set around an awaited call, or said by an action),
// whatever it is called; a running control is not disabled by it, nor a form's readiness folded
// with it; and a confirmation is asked in the kit's dialog or in place.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const BY_HAND = 'Keep no busy state by hand';
const DISABLED = 'Keep a running control focusable';
const FOLDED = 'Keep the busy state out of a form';
const CONFIRM = 'Ask a confirmation through useConfirm';
const KINDS: [string, string][] = [
  [BY_HAND, 'by hand'],
  [DISABLED, 'disabled'],
  [FOLDED, 'folded'],
  [CONFIRM, 'confirm'],
];

/** The kinds of finding of these rules for `code` placed in `path`. */
async function findings(code: string, path = 'src/job/money/AnswersList.tsx'): Promise<string[]> {
  return (await lintSample(code, path)).flatMap((m) =>
    KINDS.filter(([start]) => m.message.startsWith(start)).map(([, kind]) => kind),
  );
}

const panel = (body: string, head = '') => `import { useState, type FormEvent } from 'react';
import { useAction } from '../../ui/useAction';
import { actionControl } from '../../ui/actionControl';
export function Panel({ go, send }: { go: () => void; send: () => Promise<void> }) {
  const [open, setOpen] = useState(false);
  const action = useAction();
  ${head}
  return (<div>${body}</div>);
}`;

describe('busy state and action buttons in the screen rooms', () => {
  beforeAll(() => findings(panel('')), WARM_UP);

  it.each<[string, string, string, string[]]>([
    [
      "a button disabled by the action's busy",
      '',
      '<button disabled={action.busy}>Save</button>',
      ['disabled'],
    ],
    [
      'a button disabled by a name given to it',
      'const { busy: working } = action;',
      '<button disabled={open || working}>Save</button>',
      ['disabled'],
    ],
    [
      'a button disabled by what is running',
      'const running = action.running;',
      '<button disabled={running !== null} onClick={go}>Pay</button>',
      ['disabled'],
    ],
    [
      // The incident form: the busy state folded into whether it can send.
      'a submit disabled by a readiness holding the busy state',
      'const sending = action.busy; const canSend = open && !sending;',
      '<button type="submit" disabled={!canSend}>Send to dispatch</button>',
      ['disabled'],
    ],
    [
      // The post form: its own flag, set around the post.
      'a flag of any name set around an awaited call',
      'const [posting, setPosting] = useState(false); async function post(e: FormEvent) { e.preventDefault(); setPosting(true); try { await send(); } finally { setPosting(false); } }',
      '<form onSubmit={(e) => void post(e)}><button type="submit" disabled={posting}>Post</button></form>',
      ['by hand', 'disabled'],
    ],
    ['a button disabled for its own reasons', '', '<button disabled={!open}>Save</button>', []],
    ['a field disabled while busy', '', '<input disabled={action.busy} />', []],
    ['a flag set without waiting on anything', '', '<button onClick={() => setOpen(true)}>Open</button>', []],
    [
      'the busy props of the kit',
      '',
      '<button {...actionControl(action.busy, action.running === "pay")} onClick={go}>Pay</button>',
      [],
    ],
    [
      'a question answered by hand',
      '',
      '<p>Cancelling now is free.</p><button onClick={go}>{action.busy ? "Cancelling…" : "Yes, cancel it"}</button><button onClick={() => setOpen(false)}>Keep the job</button>',
      ['confirm'],
    ],
    [
      'a "Keep it" answer by hand',
      '',
      '<button onClick={() => setOpen(false)}>Keep it</button>',
      ['confirm'],
    ],
    [
      'the same question in the dialog',
      '',
      '<Dialog label="Cancel" onClose={() => setOpen(false)}><button onClick={go}>Yes, cancel it</button><button onClick={() => setOpen(false)}>Keep it</button></Dialog>',
      [],
    ],
    [
      'a question in place',
      '',
      '<InlineConfirm open={open} opener={<button onClick={() => setOpen(true)}>Remove</button>} onCancel={() => setOpen(false)}><button onClick={go}>Yes, remove</button></InlineConfirm>',
      [],
    ],
    ['a choice that is no answer', '', '<button onClick={go}>Keep the parts</button>', []],
  ])('%s', async (_name, head, body, expected) => {
    expect(await findings(panel(body, head))).toEqual(expected);
  });

  it("finds a readiness folded with the busy state inside a form's hook, read by the submit through the hook", async () => {
    // The answer form: the hook works out `ready`, the form disables its submit by it.
    const code = `import { useAction } from '../../ui/useAction';
function useAnswerForm(complete: boolean) {
  const action = useAction();
  const sending = action.busy;
  const ready = complete && !sending;
  return { ready, sending };
}
export function AnswerForm({ complete }: { complete: boolean }) {
  const form = useAnswerForm(complete);
  return <button type="submit" disabled={!form.ready}>{form.sending ? 'Sending…' : 'Send my answer'}</button>;
}`;
    expect(await findings(code)).toEqual(['folded']);
  });

  it('leaves the UI kit, which builds these controls, alone', async () => {
    expect(
      await findings(panel('<button disabled={action.busy}>Yes, go</button>'), 'src/ui/Thing.tsx'),
    ).toEqual([]);
  });
});
