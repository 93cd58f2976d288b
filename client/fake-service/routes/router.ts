// Routing: each group of methods registers its routes on the router with `on`; the server asks
// the router for the handler of a request. A path that no route serves answers 404, a path served
// under another method 405.
import type { IncomingMessage } from 'node:http';
import { HttpError, type Answer } from '../wire/envelope';
import type { Session, Store } from '../state/model';
import type { Account } from '../state/seed';

export const API = '/api/v1';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestContext {
  method: string;
  path: string;
  query: URLSearchParams;
  headers: IncomingMessage['headers'];
  /** The parsed JSON body; null without one. */
  body: unknown;
  /** The path's ":name" parts. */
  params: Record<string, string>;
  /** The service's own origin, for the addresses it hands out (http://127.0.0.1:47801). */
  origin: string;
  /** The signed-in caller; 401 without a live session. */
  caller(): { session: Session; account: Account };
}

export type Handler = (ctx: RequestContext) => Answer | Promise<Answer>;

/** Registers a route; the path is under the group's base, ":name" stands for one path part. */
export type On = (method: HttpMethod, path: string, handler: Handler) => void;

/** One group of methods, as the client's route table groups them. */
export interface RouteGroup {
  name: string;
  /** The base its paths are under; the API's unless said. */
  base?: string;
  define(on: On, store: Store): void;
}

interface Route {
  method: HttpMethod;
  pattern: RegExp;
  handler: Handler;
}

export class Router {
  private readonly routes: Route[] = [];

  constructor(groups: readonly RouteGroup[], store: Store) {
    for (const group of groups) {
      const base = group.base ?? API;
      group.define((method, path, handler) => {
        const pattern = new RegExp(`^${(base + path).replace(/:(\w+)/g, '(?<$1>[^/]+)')}$`);
        this.routes.push({ method, pattern, handler });
      }, store);
    }
  }

  /** The handler of the request and its path parameters, or 404 / 405. */
  find(method: string, path: string): { handler: Handler; params: Record<string, string> } {
    for (const route of this.routes) {
      const found = route.method === method ? route.pattern.exec(path) : null;
      if (found) return { handler: route.handler, params: { ...found.groups } };
    }
    if (this.routes.some((route) => route.pattern.test(path))) {
      throw new HttpError(405, 'invalid_request', `${method} is not allowed here.`);
    }
    throw new HttpError(404, 'not_found', 'No such endpoint.');
  }
}
