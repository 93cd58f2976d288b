// An ESLint rule that refuses a type assertion on what a method of the API client answers: every
// route row names its answer's type, so `api.deskLevels() as Promise<…>`,
// `(await api.photos(id)) as JobPhoto[]` or `((await api.helpInfo()) ?? {}) as Info` can only hide
// a wrong row or a wrong reading of it. The client is recognised by its name: `api`, or a member
// `api` (`this.api`, `props.api`).
//
// With `{ anyCall: true }` (the screen rooms) the rule also refuses the two ways an answer's type
// was lost on its way to a screen: a cast of what any call answers (a `load: () => Promise<unknown>`
// read as `(await load()) as Terms`), and a hand-written shape of the client whose methods answer
// `Promise<unknown>` (`interface LookupApi { serviceFees(): Promise<unknown> }`, `api: { … }`):
// such a screen takes `Pick<ApiClient, …>` or `() => Promise<T>` instead.
//
// An answer keeps its type after it is bound, too: `const answer = await api.blocks()` is not cast
// later (`answer as Person[]`), and is not handed to a function of the same module that takes it as
// `unknown` to cast it back (`readFees(answer)` with `function readFees(value: unknown)`); a reader
// takes the record type of core/api/records, and a check of the service's answer belongs in the
// route row's shape.

const isApi = (node) =>
  (node.type === 'Identifier' && node.name === 'api') ||
  (node.type === 'MemberExpression' &&
    !node.computed &&
    node.property.type === 'Identifier' &&
    node.property.name === 'api');

/** The call an asserted expression is, through await, optional chains, `!` and a `??` default. */
function callOf(node) {
  let inner = node;
  let awaited = false;
  for (;;) {
    if (inner.type === 'AwaitExpression') {
      awaited = true;
      inner = inner.argument;
    } else if (inner.type === 'ChainExpression') inner = inner.expression;
    else if (inner.type === 'TSNonNullExpression') inner = inner.expression;
    else if (inner.type === 'LogicalExpression' && inner.operator === '??') inner = inner.left;
    else break;
  }
  return inner.type === 'CallExpression' ? { call: inner, awaited } : null;
}

/** The expression itself, past await, optional chains, `!` and a `??` default. */
function stripped(node) {
  let inner = node;
  for (;;) {
    if (inner.type === 'AwaitExpression') inner = inner.argument;
    else if (inner.type === 'ChainExpression') inner = inner.expression;
    else if (inner.type === 'TSNonNullExpression') inner = inner.expression;
    else if (inner.type === 'LogicalExpression' && inner.operator === '??') inner = inner.left;
    else return inner;
  }
}

/** The variable a name refers to where it is used, or null. */
function variableOf(sourceCode, identifier) {
  for (let scope = sourceCode.getScope(identifier); scope; scope = scope.upper) {
    const variable = scope.set.get(identifier.name);
    if (variable) return variable;
  }
  return null;
}

/** The function a called name is declared as in this module, or null. */
function declaredFunction(sourceCode, callee) {
  if (callee.type !== 'Identifier') return null;
  const definition = variableOf(sourceCode, callee)?.defs[0];
  if (!definition) return null;
  if (definition.type === 'FunctionName') return definition.node;
  const init = definition.type === 'Variable' ? definition.node.init : null;
  return init && (init.type === 'ArrowFunctionExpression' || init.type === 'FunctionExpression')
    ? init
    : null;
}

/** Whether a parameter is declared `unknown` (with or without a default). */
function isUnknownParam(param) {
  const target = param?.type === 'AssignmentPattern' ? param.left : param;
  return target?.typeAnnotation?.typeAnnotation?.type === 'TSUnknownKeyword';
}

/** The method's name of a call, or a stand-in. */
const methodName = (callee) =>
  callee.type === 'MemberExpression' && callee.property.type === 'Identifier'
    ? callee.property.name
    : callee.type === 'Identifier'
      ? callee.name
      : '…';

const isConst = (node) =>
  node.typeAnnotation?.type === 'TSTypeReference' &&
  node.typeAnnotation.typeName?.type === 'Identifier' &&
  node.typeAnnotation.typeName.name === 'const';

/** `Promise<unknown>` */
const isUnknownPromise = (node) =>
  node?.type === 'TSTypeReference' &&
  node.typeName.type === 'Identifier' &&
  node.typeName.name === 'Promise' &&
  (node.typeArguments ?? node.typeParameters)?.params.length === 1 &&
  (node.typeArguments ?? node.typeParameters).params[0].type === 'TSUnknownKeyword';

/** Whether a type member sits in a shape of the client: a member `api`, or a type named `…Api`. */
function inClientShape(node) {
  for (let up = node.parent; up; up = up.parent) {
    if (up.type === 'TSPropertySignature' && up.key.type === 'Identifier' && up.key.name === 'api')
      return true;
    if (
      (up.type === 'TSInterfaceDeclaration' || up.type === 'TSTypeAliasDeclaration') &&
      /Api$/.test(up.id.name)
    )
      return true;
    if (up.type === 'Program' || up.type.endsWith('Statement')) return false;
  }
  return false;
}

export default {
  meta: {
    type: 'problem',
    docs: { description: 'Forbid casting what an API client method answers; type its route row instead.' },
    schema: [
      {
        type: 'object',
        properties: { anyCall: { type: 'boolean' } },
        additionalProperties: false,
      },
    ],
    messages: {
      cast: "Do not cast what api.{{method}}() answers: its route row in core/api/apiRoutes.ts names the answer's type.",
      callCast:
        'Do not cast what {{method}}() answers: type the call instead, as Pick<ApiClient, …> or () => Promise<T>.',
      unknownAnswer:
        "Do not declare the client's {{method}}() as answering Promise<unknown>: take it as Pick<ApiClient, …>.",
      boundCast:
        "Do not cast {{name}}, the answer of api.{{method}}(): its route row in core/api/apiRoutes.ts names the answer's type.",
      unknownParam:
        'Do not hand the answer of api.{{method}}() to {{fn}}() as unknown: take its type from core/api/records, and check the answer in its route row.',
    },
  },
  create(context) {
    const anyCall = context.options[0]?.anyCall === true;
    const { sourceCode } = context;
    /** The variables bound to a client's answer, each with the method that answered it. */
    const answers = new Map();
    /** The client's method whose answer an expression is (a call, or a name bound to one), or null. */
    const answerOf = (node) => {
      const inner = stripped(node);
      if (inner.type === 'CallExpression') {
        const { callee } = inner;
        return callee.type === 'MemberExpression' && isApi(callee.object) ? methodName(callee) : null;
      }
      return inner.type === 'Identifier' ? (answers.get(variableOf(sourceCode, inner)) ?? null) : null;
    };
    const checkCast = (node) => {
      if (isConst(node)) return;
      const inner = stripped(node.expression);
      if (inner.type === 'Identifier') {
        const method = answerOf(inner);
        if (method) context.report({ node, messageId: 'boundCast', data: { name: inner.name, method } });
        return;
      }
      const found = callOf(node.expression);
      if (!found) return;
      const { callee } = found.call;
      if (callee.type === 'MemberExpression' && isApi(callee.object)) {
        context.report({ node, messageId: 'cast', data: { method: methodName(callee) } });
      } else if (anyCall && (found.awaited || node.typeAnnotation?.typeName?.name === 'Promise')) {
        context.report({ node, messageId: 'callCast', data: { method: methodName(callee) } });
      }
    };
    const checkSignature = (node) => {
      const returned = node.returnType?.typeAnnotation;
      if (!anyCall || !isUnknownPromise(returned) || !inClientShape(node)) return;
      const method = node.key?.type === 'Identifier' ? node.key.name : '…';
      context.report({ node: returned, messageId: 'unknownAnswer', data: { method } });
    };
    return {
      VariableDeclarator: (node) => {
        if (node.id.type !== 'Identifier' || !node.init) return;
        const method = answerOf(node.init);
        if (method)
          for (const variable of sourceCode.getDeclaredVariables(node)) answers.set(variable, method);
      },
      CallExpression: (node) => {
        const fn = declaredFunction(sourceCode, node.callee);
        if (!fn) return;
        node.arguments.forEach((argument, i) => {
          const method = answerOf(argument);
          if (method && isUnknownParam(fn.params[i])) {
            context.report({
              node: argument,
              messageId: 'unknownParam',
              data: { method, fn: node.callee.name },
            });
          }
        });
      },
      TSAsExpression: checkCast,
      TSTypeAssertion: checkCast,
      TSMethodSignature: checkSignature,
      'TSPropertySignature > TSTypeAnnotation > TSFunctionType': (fn) => {
        const returned = fn.returnType?.typeAnnotation;
        const property = fn.parent.parent;
        if (!anyCall || !isUnknownPromise(returned) || !inClientShape(property)) return;
        const method = property.key?.type === 'Identifier' ? property.key.name : '…';
        context.report({ node: returned, messageId: 'unknownAnswer', data: { method } });
      },
    };
  },
};
