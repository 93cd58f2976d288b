// @vitest-environment node
// The rule, as the project's ESLint set-up applies it, that keeps a screen from drawing a failure's
// line or a field's note by hand instead of with the kit's ErrorLine and FieldError: known by what
// it is (an alert styled as an error), not by one spelling of its class.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

const LINE = "Show a failure's line with ErrorLine";
const FIELD = "Show a field's note with FieldError";

async function findings(body: string, path = 'src/job/page/JobNotes.tsx'): Promise<string[]> {
  const code = `import { ErrorLine } from '../../ui/ErrorLine';
export function Lines({ text, kind }: { text: string | null; kind: string }) {
  void kind;
  return (<main>${body}</main>);
}`;
  return (await lintSample(code, path)).flatMap((m) =>
    m.message.startsWith(LINE) ? ['line'] : m.message.startsWith(FIELD) ? ['field'] : [],
  );
}

describe("a failure's line drawn by hand", () => {
  beforeAll(() => findings(''), WARM_UP);

  it.each<[string, string, string[]]>([
    ['an error paragraph that alerts', '<p className="error" role="alert">{text}</p>', ['line']],
    ['the same with its role first', '<p role="alert" className="error">{text}</p>', ['line']],
    // Each of these passed the rule that knew the class only as exactly "error".
    ['a notice styled as an error', '<p className="notice error" role="alert">{text}</p>', ['line']],
    ['a class of its own first', '<p className="pin-picker-note error" role="alert">{text}</p>', ['line']],
    ['a class in a template', '<div className={`${kind} error`} role="alert">{text}</div>', ['line']],
    [
      "a field's note",
      '<span id="x-error" className="field-note error" role="alert">{text}</span>',
      ['field'],
    ],
    [
      "a field's note, classes the other way",
      '<p className="error field-note" role="alert">{text}</p>',
      ['field'],
    ],
    ['the kit line', '<ErrorLine text={text} className="notice" />', []],
    ['an error paragraph that does not alert (a standing fact)', '<p className="error">{text}</p>', []],
    ['an alert that is no error', '<div className="record-notice" role="alert">{text}</div>', []],
    ['a class that only contains the word', '<p className="errors-list" role="alert">{text}</p>', []],
  ])('%s', async (_case, body, expected) => {
    expect(await findings(body)).toEqual(expected);
  });

  it('leaves the UI kit, which draws these lines, alone', async () => {
    expect(await findings('<p className="error" role="alert">{text}</p>', 'src/ui/Thing.tsx')).toEqual([]);
  });
});
