// An ESLint rule that refuses a type assertion on what a method of the API client answers: every
// route row names its answer's type, so `api.deskLevels() as Promise<…>` or
// `(await api.photos(id)) as JobPhoto[]` can only hide a wrong row or a wrong reading of it.
// The client is recognised by its name: `api`, or a member `api` (`this.api`, `props.api`).

const isApi = (node) =>
  (node.type === 'Identifier' && node.name === 'api') ||
  (node.type === 'MemberExpression' &&
    !node.computed &&
    node.property.type === 'Identifier' &&
    node.property.name === 'api');

/** The call of an API method that an asserted expression is, through await and optional chains. */
function apiCall(node) {
  let inner = node;
  for (;;) {
    if (inner.type === 'AwaitExpression') inner = inner.argument;
    else if (inner.type === 'ChainExpression') inner = inner.expression;
    else break;
  }
  if (inner.type !== 'CallExpression' || inner.callee.type !== 'MemberExpression') return null;
  return isApi(inner.callee.object) ? inner.callee : null;
}

export default {
  meta: {
    type: 'problem',
    docs: { description: 'Forbid casting what an API client method answers; type its route row instead.' },
    schema: [],
    messages: {
      cast: "Do not cast what api.{{method}}() answers: its route row in core/api/apiRoutes.ts names the answer's type.",
    },
  },
  create(context) {
    const check = (node) => {
      const callee = apiCall(node.expression);
      if (!callee) return;
      const method = callee.property.type === 'Identifier' ? callee.property.name : '…';
      context.report({ node, messageId: 'cast', data: { method } });
    };
    return { TSAsExpression: check, TSTypeAssertion: check };
  },
};
