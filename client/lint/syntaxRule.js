// A rule of the project made of one syntax selector and the message that names the helper to use
// instead. Each such rule is its own module in lint/, so the set-up turns it on by name for the
// files it holds in; none repeats another's list.

/** The rule that reports every node `selector` matches with `message`. */
export function syntaxRule(description, selector, message) {
  return {
    meta: { type: 'problem', docs: { description }, schema: [], messages: { found: message } },
    create(context) {
      return { [selector]: (node) => context.report({ node, messageId: 'found' }) };
    },
  };
}
