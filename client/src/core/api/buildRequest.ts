// Turns a row of the route table and a call's arguments into the exchange to make.
import { isRecord } from './answerShape';
import type { RouteSpec } from './apiRoutes';

function isGiven(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

export interface BuiltRequest {
  method: string;
  path: string;
  body: Record<string, unknown> | undefined;
}

/** Turns a row and the call's arguments into the exchange to make. */
export function buildRequest(spec: RouteSpec, args: readonly unknown[]): BuiltRequest {
  const named: Record<string, unknown> = { ...spec.defaults };
  const source = spec.argsObject ? (isRecord(args[0]) ? args[0] : {}) : null;
  spec.params.forEach((param, i) => {
    const value = source ? source[param] : args[i];
    if (value !== undefined) named[param] = value;
  });

  // Every value put into the path is percent-encoded, so no argument can change the endpoint.
  let path = spec.path.replace(/\{(\w+)\}/g, (_, name: string) => encodeURIComponent(String(named[name])));
  const query: string[] = [];
  for (const part of spec.query ?? []) {
    if (typeof part === 'object') {
      const value = part.value(named);
      if (value !== null) query.push(`${encodeURIComponent(part.key)}=${encodeURIComponent(value)}`);
      continue;
    }
    const optional = part.endsWith('?');
    const [key, from = key] = (optional ? part.slice(0, -1) : part).split('=');
    const value = named[from];
    if (optional && !isGiven(value)) continue;
    query.push(`${encodeURIComponent(key)}=${encodeURIComponent(String(value ?? ''))}`);
  }
  if (query.length) path += `?${query.join('&')}`;

  let body: Record<string, unknown> | undefined;
  if (spec.body) {
    body = {};
    for (const member of spec.body) {
      if (member.startsWith('...')) Object.assign(body, named[member.slice(3)] ?? {});
      else if (member.endsWith('?')) {
        const name = member.slice(0, -1);
        if (isGiven(named[name])) body[name] = named[name];
      } else body[member] = named[member];
    }
  }
  return { method: spec.method, path, body };
}
