// Every confirmation is asked in the app's dialog (useConfirm, Dialog) or in place by InlineConfirm,
// which carry the focus, Escape and the announcement: no answer button of a question made by hand.
import { syntaxRule } from './syntaxRule.js';

const QUESTION_KITS = '^(Dialog|ConfirmDialog|InlineConfirm|AlertBox)$';
const ANSWER_WORDS = '^\\s*((Yes|No)(, |$)|Keep it$)';
const ANSWER_BUTTON = `JSXElement[openingElement.name.name='button']:not(JSXElement[openingElement.name.name=/${QUESTION_KITS}/] JSXElement)`;

export default syntaxRule(
  'Ask a confirmation in the kit, never with answer buttons of a screen’s own.',
  [
    `${ANSWER_BUTTON} > JSXText[value=/${ANSWER_WORDS}/]`,
    `${ANSWER_BUTTON} Literal[value=/${ANSWER_WORDS}/]`,
  ].join(', '),
  'Ask a confirmation through useConfirm or Dialog (src/ui/Dialog.tsx), or InlineConfirm in place, which hold the focus and answer Escape.',
);
