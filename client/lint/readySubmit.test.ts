// @vitest-environment node
// The screen rooms' rule that a control running an action waits for its form with readyControl,
// as the project's ESLint set-up applies it: the `disabled` beside the action's props, which the
// busy-state rule lets pass because it follows the form and not the busy state.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const RULE = 'quorvel/ready-submit';

async function findings(body: string): Promise<number> {
  const code = `import { useAction } from '../../ui/useAction';
import { actionControl, readyControl } from '../../ui/actionControl';
export function Sample({ typed, go }: { typed: string; go: () => void }) {
  const action = useAction();
  return (<form>${body}</form>);
}`;
  return (await lintSample(code, 'src/job/page/JobNotes.tsx')).filter((m) => m.ruleId === RULE).length;
}

describe('a control that waits for its form', () => {
  beforeAll(() => findings(''), WARM_UP);

  it.each<[string, string, number]>([
    // Each of these passed lint before: the `disabled` names no busy state.
    [
      'a submit disabled until the form is complete',
      '<button type="submit" disabled={typed === ""}>Send</button>',
      1,
    ],
    [
      'a button with the action props and a disabled',
      '<button type="button" disabled={!typed} {...actionControl(action.busy)} onClick={go}>Turn it off</button>',
      1,
    ],
    [
      "a button with the action's control and a disabled",
      '<button disabled={!typed} {...action.control()}>Go</button>',
      1,
    ],
    ['the kit submit disabled', '<SubmitButton disabled={!typed}>Save</SubmitButton>', 1],
    [
      'readyControl with its note',
      '<button type="submit" {...readyControl(typed ? null : "Type it.", "n", action.busy)}>Send</button><MissingNote id="n" text={typed ? null : "Type it."} />',
      0,
    ],
    [
      'a plain button disabled for a reason of its own',
      '<button type="button" disabled={!typed} onClick={go}>Clear</button>',
      0,
    ],
    ['a field disabled', '<input disabled={!typed} />', 0],
  ])('%s', async (_case, body, expected) => {
    expect(await findings(body)).toBe(expected);
  });
});
