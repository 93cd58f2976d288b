// Screens load through useLoad: no hand-written load-and-cancel effect (a `let current = true` flag
// in an effect, flipped by its clean-up), no request numbered by hand to drop a superseded answer
// (`const ticket = ++count.current`), and none of the wrappers that did that before.
import { syntaxRule } from './syntaxRule.js';

const HAND_LOAD_SELECTORS = [
  "CallExpression[callee.name=/^use(Layout)?Effect$/] VariableDeclaration[kind='let'] > VariableDeclarator[id.name=/^(current|live|alive|open|active|mounted|cancell?ed|stale|ignore)$/][init.type='Literal']",
  ":matches(UpdateExpression[argument.property.name='current'], AssignmentExpression[left.property.name='current'][operator='+=']):not(ExpressionStatement > *)",
  ...[
    'ImportSpecifier > Identifier.imported',
    ':matches(VariableDeclarator, FunctionDeclaration) > Identifier.id',
  ].map((where) => `${where}[name=/^(useLatestResponse|STALE_RESPONSE|StaleResponse)$/]`),
];

export default syntaxRule(
  'Load with useLoad, never by hand.',
  HAND_LOAD_SELECTORS.join(', '),
  'Load with useLoad (src/ui/useLoad.ts): it applies only the latest answer and drops those after the screen closed.',
);
