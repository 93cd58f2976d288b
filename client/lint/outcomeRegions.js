// An outcome line carries its own live region; a second one written around it is read twice or not
// at all. An element that makes a live region of itself, whatever the place of the attribute.
import { syntaxRule } from './syntaxRule.js';

const LIVE_WRAPPERS = [0, 1, 2, 3].map(
  (at) => `JSXElement[openingElement.attributes.${at}.name.name=/^(role|aria-live)$/]`,
);

export default syntaxRule(
  'Write no live region around a line that carries its own.',
  LIVE_WRAPPERS.flatMap((wrapper) =>
    ['> JSXElement', '> JSXExpressionContainer JSXElement'].map(
      (child) =>
        `${wrapper} ${child} > JSXOpeningElement[name.name=/^(OutcomeLine|DeskNoticeLine|ErrorLine)$/]`,
    ),
  ).join(', '),
  'OutcomeLine, DeskNoticeLine and ErrorLine carry their own live region (src/ui/OutcomeLine.tsx): write no role or aria-live around them.',
);
