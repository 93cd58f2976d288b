// A control that runs an action and waits for its form (a submit, or a button given the action's
// control props) waits with readyControl (src/ui/actionControl.ts) and a MissingNote beside it:
// in the tab order, announced unavailable and saying what is missing. A `disabled` takes it out of
// the tab order and says nothing, and while the action runs it drops the focus to the page.
import { syntaxRule } from './syntaxRule.js';

const RUNS_AN_ACTION = [
  "JSXOpeningElement[name.name='button']:has(JSXAttribute[name.name='type'][value.value='submit'])",
  "JSXOpeningElement[name.name='SubmitButton']",
  "JSXOpeningElement:has(JSXSpreadAttribute > CallExpression[callee.name='actionControl'])",
  "JSXOpeningElement:has(JSXSpreadAttribute > CallExpression[callee.property.name='control'])",
];

export default syntaxRule(
  'Wait for a complete form with readyControl, not with `disabled`.',
  `:matches(${RUNS_AN_ACTION.join(', ')}) > JSXAttribute[name.name='disabled']`,
  'Wait for a complete form with readyControl(missing, noteId, busy, running) (src/ui/actionControl.ts) and a MissingNote beside the control, which keep it in the tab order and say what is missing, instead of `disabled`.',
);
