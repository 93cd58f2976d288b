// An ESLint rule against a failure's line drawn by hand outside the UI kit: an element that alerts
// (`role="alert"`) and is styled as an error (the word `error` among its classes, in whatever order
// or template: "notice error", "field-note error", `${kind} error`). A field's note is the kit's
// FieldError (src/ui/Field.tsx), which stops alerting inside a form that announces its refusal once;
// any other failure is ErrorLine (src/ui/ErrorLine.tsx), which takes the action's outcome id.

const ERROR_CLASS = /(^|\s)error(\s|$)/;
const FIELD_NOTE = /(^|\s)field-note(\s|$)/;

/** The class text an attribute value spells out: a string, or a template's fixed parts. */
function classText(value) {
  if (!value) return '';
  if (value.type === 'Literal') return String(value.value);
  if (value.type !== 'JSXExpressionContainer') return '';
  const expression = value.expression;
  if (expression.type === 'Literal') return String(expression.value);
  if (expression.type === 'TemplateLiteral') return expression.quasis.map((q) => q.value.cooked).join(' ');
  return '';
}

const attribute = (element, name) =>
  element.attributes.find((a) => a.type === 'JSXAttribute' && a.name.name === name);

export default {
  meta: {
    type: 'problem',
    docs: { description: "Draw a failure's line and a field's note with the UI kit's components." },
    schema: [],
    messages: {
      line: "Show a failure's line with ErrorLine (src/ui/ErrorLine.tsx), which takes the action's outcome id and a class of its own.",
      field:
        "Show a field's note with FieldError (src/ui/Field.tsx), which stops alerting inside a form that announces its refusal once.",
    },
  },
  create(context) {
    return {
      JSXOpeningElement(node) {
        if (node.name.type !== 'JSXIdentifier' || !/^[a-z]/.test(node.name.name)) return;
        const role = attribute(node, 'role');
        if (role?.value?.type !== 'Literal' || role.value.value !== 'alert') return;
        const classes = classText(attribute(node, 'className')?.value);
        if (!ERROR_CLASS.test(classes)) return;
        context.report({ node, messageId: FIELD_NOTE.test(classes) ? 'field' : 'line' });
      },
    };
  },
};
