// An ESLint rule that keeps every function short: ESLint's `max-lines-per-function` with the
// project's own message, which names the habit that keeps a long screen readable. A screen that
// grew past the limit is split into a hook holding its state and actions and section components
// named for what they show (as `work/post/PostJobForm` is); a long table of cases becomes a table
// of small functions.
import { builtinRules } from 'eslint/use-at-your-own-risk';

const base = builtinRules.get('max-lines-per-function');

export default {
  meta: {
    ...base.meta,
    docs: { description: 'Keep functions short: split a long screen into a hook and sections.' },
    messages: {
      exceed:
        '{{name}} has {{lineCount}} lines, over {{maxLines}}: split it: a screen into a hook holding its state and actions and section components named for what they show (see work/post/PostJobForm), a table of routes or cases into named groups of small functions.',
    },
  },
  create(context) {
    const rewording = Object.create(context, {
      report: {
        value: (descriptor) =>
          context.report({
            node: descriptor.node,
            loc: descriptor.loc,
            messageId: 'exceed',
            data: descriptor.data,
          }),
      },
    });
    return base.create(rewording);
  },
};
