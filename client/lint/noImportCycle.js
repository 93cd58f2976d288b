// An ESLint rule that refuses an import that leads, through other imports, back to the importing
// module. Type imports count too: the compiler erases them, but a circle of types is still two
// modules that cannot be read, moved or tested one without the other. The graph is read from the
// files on disk (once per lint run) and covers only the modules under the rule's `root`, resolved
// relative to the linted project.
import fs from 'node:fs';
import path from 'node:path';
import ts from 'typescript';

const EXTENSIONS = ['.ts', '.tsx', '/index.ts', '/index.tsx'];

function resolve(fromFile, specifier) {
  if (!specifier.startsWith('.')) return null;
  const base = path.resolve(path.dirname(fromFile), specifier);
  if (/\.tsx?$/.test(base) && fs.existsSync(base)) return base;
  for (const ext of EXTENSIONS) {
    if (fs.existsSync(base + ext)) return base + ext;
  }
  return null;
}

/** The specifiers a module imports or re-exports from, each with its statement's position. */
export function importsOf(fileName, text) {
  const source = ts.createSourceFile(fileName, text, ts.ScriptTarget.Latest, false);
  const found = [];
  for (const statement of source.statements) {
    const specifier =
      ts.isImportDeclaration(statement) || ts.isExportDeclaration(statement)
        ? statement.moduleSpecifier
        : null;
    if (specifier && ts.isStringLiteral(specifier)) {
      found.push({
        specifier: specifier.text,
        line: source.getLineAndCharacterOfPosition(statement.getStart(source)).line + 1,
      });
    }
  }
  return found;
}

const graphs = new Map();

/** Every module under root with the modules under root it imports for their values. */
function graphOf(root) {
  if (graphs.has(root)) return graphs.get(root);
  const graph = new Map();
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        if (entry.name !== 'node_modules') walk(full);
      } else if (/\.tsx?$/.test(entry.name)) {
        const targets = importsOf(full, fs.readFileSync(full, 'utf8'))
          .map(({ specifier }) => resolve(full, specifier))
          .filter((target) => target && target.startsWith(root + path.sep));
        graph.set(full, targets);
      }
    }
  };
  walk(root);
  graphs.set(root, graph);
  return graph;
}

/** A path of modules from `from` back to `to`, or null when there is none. */
function pathBack(graph, from, to) {
  const seen = new Set();
  const stack = [[from, [from]]];
  while (stack.length > 0) {
    const [node, trail] = stack.pop();
    if (node === to) return trail;
    if (seen.has(node)) continue;
    seen.add(node);
    for (const next of graph.get(node) ?? []) stack.push([next, [...trail, next]]);
  }
  return null;
}

export default {
  meta: {
    type: 'problem',
    docs: { description: 'Refuses an import circle between the modules under a folder.' },
    schema: [{ type: 'object', properties: { root: { type: 'string' } }, required: ['root'] }],
    messages: {
      circle:
        'This import closes a circle: {{circle}}. Move what both sides need into a module below them both.',
    },
  },
  create(context) {
    const root = path.resolve(context.cwd, context.options[0].root);
    const file = context.filename;
    if (!file.startsWith(root + path.sep)) return {};
    const graph = graphOf(root);
    const check = (node) => {
      if (!node.source) return;
      const target = resolve(file, node.source.value);
      if (!target || !target.startsWith(root + path.sep)) return;
      const trail = pathBack(graph, target, file);
      if (!trail) return;
      const circle = [file, ...trail].map((module) => path.relative(root, module)).join(' → ');
      context.report({ node, messageId: 'circle', data: { circle } });
    };
    return { ImportDeclaration: check, ExportNamedDeclaration: check, ExportAllDeclaration: check };
  },
};
