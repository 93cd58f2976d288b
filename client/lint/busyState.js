// An ESLint rule for the screen rooms that knows a busy state by what it does, whatever it is called:
//
// - a state kept by hand: a `useState` pair whose setter is called with `true` before an awaited
//   call and with `false` after it, in the same function (`setPosting(true); … await send(); …
//   setPosting(false)`); the screen runs the call through useAction, which keeps it;
// - a control disabled while an action runs: a `disabled` on an action's button whose value comes
//   from a busy state, directly or through the constants it is worked out from (`const canSend =
//   ready && !sending`), which drops the focus to the page; the control takes actionControl or
//   readyControl, which keep it;
// - a busy state folded into a form's readiness (`ready = complete && !sending`) that a `disabled`
//   of the same module reads, even through the object a hook hands out (`disabled={!form.ready}`).
//
// A busy state is the first kind above, what an action (a value whose type has `run`, `control`
// and `busy`, as useAction's has) says in `busy` or `running`, and a constant worked out from one.
// With the project's type information the action is known by its type; without it, by the call
// that made it (`use…Action()`).

const ACTION_BUTTONS = /^(button|CountdownButton|SubmitButton)$/;
const ACTION_STATES = new Set(['busy', 'running']);

/** Every node under `node` (itself included), not entering nested functions. */
function* walk(node, keys) {
  const stack = [node];
  while (stack.length > 0) {
    const current = stack.pop();
    yield current;
    for (const key of keys[current.type] ?? []) {
      const child = current[key];
      for (const item of Array.isArray(child) ? child : [child]) {
        if (item && typeof item.type === 'string') stack.push(item);
      }
    }
  }
}

const isFunction = (node) =>
  node.type === 'FunctionDeclaration' ||
  node.type === 'FunctionExpression' ||
  node.type === 'ArrowFunctionExpression';

/** The function a node sits in, or null at the module's top. */
function functionOf(node) {
  for (let at = node.parent; at; at = at.parent) if (isFunction(at)) return at;
  return null;
}

/** Whether an identifier names a value (not a member's or a key's name). */
const isReference = (node) =>
  !(node.parent?.type === 'MemberExpression' && node.parent.property === node && !node.parent.computed) &&
  !(node.parent?.type === 'Property' && node.parent.key === node && !node.parent.shorthand);

const isCallOf = (node, name) =>
  node?.type === 'CallExpression' && node.callee.type === 'Identifier' && node.callee.name === name;

/** Whether the setter `name` is called with `true` before an await and with `false` after it in `fn`. */
function setAroundAwait(fn, name, keys) {
  const calls = { true: [], false: [], await: [] };
  for (const node of walk(fn.body, keys)) {
    if (node.type === 'AwaitExpression' && functionOf(node) === fn) calls.await.push(node.range[0]);
    if (isCallOf(node, name) && node.arguments[0]?.type === 'Literal') {
      const value = node.arguments[0].value;
      if (value === true || value === false) calls[String(value)].push(node.range[0]);
    }
  }
  return calls.true.some((on) => calls.await.some((at) => at > on) && calls.false.some((off) => off > on));
}

export default {
  meta: {
    type: 'problem',
    docs: { description: 'Recognise a busy state by what it does and keep it out of `disabled`.' },
    schema: [],
    messages: {
      byHand:
        'Keep no busy state by hand: {{name}} is set around an awaited call; run the call through useAction (src/ui/useAction.ts), whose `busy` and `running` say it.',
      disabled:
        'Keep a running control focusable: spread actionControl(busy, running) (src/ui/actionControl.ts) or action.control(name) instead of disabling it.',
      folded:
        'Keep the busy state out of a form\u2019s readiness ({{name}}): a submit that waits for its form takes readyControl(missing, noteId, busy, running) (src/ui/actionControl.ts), which keeps the focus while the action runs.',
    },
  },
  create(context) {
    const { sourceCode } = context;
    const keys = sourceCode.visitorKeys;
    const services = sourceCode.parserServices;
    const checker = services?.program ? services.program.getTypeChecker() : null;
    const handStates = new Set();
    const folded = [];
    const disabledReads = [];

    const variableOf = (identifier) => {
      for (let scope = sourceCode.getScope(identifier); scope; scope = scope.upper) {
        const variable = scope.set.get(identifier.name);
        if (variable) return variable;
      }
      return null;
    };

    /** Whether `node` is an action: by its type where the types are known, else by the hook that made it. */
    const isAction = (node) => {
      if (checker && services.esTreeNodeToTSNodeMap) {
        const type = checker.getTypeAtLocation(services.esTreeNodeToTSNodeMap.get(node));
        return ['run', 'control', 'busy'].every((name) => type.getProperty(name) !== undefined);
      }
      if (node.type !== 'Identifier') return false;
      const init = variableOf(node)?.defs[0]?.node.init;
      return init?.type === 'CallExpression' && /^use\w*Action$/.test(init.callee.name ?? '');
    };

    /** Whether `node` holds or is worked out from a busy state; `seen` stops a circle. */
    const isBusy = (node, seen = new Set()) => {
      for (const inner of walk(node, keys)) {
        if (
          inner.type === 'MemberExpression' &&
          !inner.computed &&
          ACTION_STATES.has(inner.property.name) &&
          isAction(inner.object)
        )
          return true;
        if (inner.type !== 'Identifier' || seen.has(inner) || !isReference(inner)) continue;
        seen.add(inner);
        const variable = variableOf(inner);
        if (!variable || variable.defs.length !== 1) continue;
        if (handStates.has(variable)) return true;
        const def = variable.defs[0].node;
        if (def.type !== 'VariableDeclarator' || !def.init || def.parent.kind !== 'const') continue;
        if (def.id.type === 'ObjectPattern') {
          // `const { busy: sending } = action`
          const property = def.id.properties.find(
            (p) => p.type === 'Property' && p.value.type === 'Identifier' && p.value.name === inner.name,
          );
          if (property && ACTION_STATES.has(property.key.name) && isAction(def.init)) return true;
        } else if (def.id.type === 'Identifier' && def.id !== inner && isBusy(def.init, seen)) return true;
      }
      return false;
    };

    return {
      VariableDeclarator(node) {
        if (node.id.type !== 'ArrayPattern' || !isCallOf(node.init, 'useState')) return;
        const [state, setter] = node.id.elements;
        if (state?.type !== 'Identifier' || setter?.type !== 'Identifier') return;
        const fn = functionOf(node);
        if (!fn) return;
        const setterVariable = variableOf(setter);
        const busyHere = setterVariable?.references.some((reference) => {
          const call = reference.identifier.parent;
          const caller = functionOf(call);
          return isCallOf(call, setter.name) && caller && setAroundAwait(caller, setter.name, keys);
        });
        if (!busyHere) return;
        handStates.add(variableOf(state));
        context.report({ node: state, messageId: 'byHand', data: { name: state.name } });
      },
      'VariableDeclarator[init.type="LogicalExpression"]'(node) {
        if (node.id.type === 'Identifier') folded.push(node);
      },
      'JSXOpeningElement > JSXAttribute[name.name="disabled"]'(node) {
        const element = node.parent.name;
        if (element.type !== 'JSXIdentifier' || !ACTION_BUTTONS.test(element.name)) return;
        if (node.value?.type !== 'JSXExpressionContainer') return;
        disabledReads.push(node);
      },
      'Program:exit'() {
        // The names a `disabled` reads, alone or as a member (`ready`, `form.ready`).
        const readNames = new Set();
        for (const attribute of disabledReads) {
          if (isBusy(attribute.value.expression)) {
            context.report({ node: attribute, messageId: 'disabled' });
            continue;
          }
          for (const inner of walk(attribute.value.expression, keys)) {
            if (inner.type === 'Identifier') readNames.add(inner.name);
          }
        }
        for (const declarator of folded) {
          if (!readNames.has(declarator.id.name)) continue;
          const negatedBusy = [...walk(declarator.init, keys)].some(
            (inner) => inner.type === 'UnaryExpression' && inner.operator === '!' && isBusy(inner.argument),
          );
          if (negatedBusy)
            context.report({ node: declarator, messageId: 'folded', data: { name: declarator.id.name } });
        }
      },
    };
  },
};
