// Dialogs are built once, in the UI kit: a screen opens Dialog (useConfirm for a question) or
// AlertBox, which carry the focus, Escape and the naming; no `role="dialog"` or `aria-modal` of
// its own.
import { syntaxRule } from './syntaxRule.js';

export default syntaxRule(
  "Open a dialog with the UI kit's Dialog or AlertBox.",
  [
    "JSXOpeningElement[name.name=/^[a-z]/] > JSXAttribute[name.name='role'][value.value=/^(alert)?dialog$/]",
    "JSXOpeningElement[name.name=/^[a-z]/] > JSXAttribute[name.name='aria-modal']",
  ].join(', '),
  'Open a dialog with Dialog (src/ui/Dialog.tsx), which holds the focus and closes on Escape, or AlertBox for a question that is not modal.',
);
