// Field labels are built once, in the UI kit: Field, ChoiceRow and FieldLabel tie the label to its
// control; no `<label>` of a screen's own.
import { syntaxRule } from './syntaxRule.js';

export default syntaxRule(
  "Label a control with the UI kit's Field, ChoiceRow or FieldLabel.",
  "JSXOpeningElement[name.name='label']",
  'Label a control with Field, ChoiceRow or FieldLabel (src/ui/Field.tsx).',
);
