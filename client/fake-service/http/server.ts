// A fake of the service's HTTPS interface for tests: in-memory state, the real envelope
// ({data} / {error: {code, message, details}}), real status codes, bearer-token sessions, the
// human-check demand and idempotent replays. Serves on loopback only.
//
// This file is the server: the listener (plain HTTP, and TLS on the same port when given a
// certificate), CORS, the envelope and the dispatch of each request to its route. The state is in
// store.ts, the job's life cycle in jobLifecycle.ts, and the methods in routes/, one module per
// group (routes/index.ts lists them).
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { createServer as createSocketServer, type AddressInfo, type Server as SocketServer } from 'node:net';
import {
  controlAnswer,
  TestControls,
  type Controllable,
  type FailureRule,
  type HumanCheckRule,
} from './controls';
import { failure, HttpError, type Answer } from '../wire/envelope';
import { offerNewJob, type FirstCallOfferRequest } from '../state/firstCalls';
import { HUMAN_CHECK_PATH, humanCheckPage } from './humanCheckPage';
import { answerProviderPage } from './providerPages';
import { API, Router, type RequestContext } from '../routes/router';
import { ROUTE_GROUPS } from '../routes';
import { UPLOAD_PATH } from '../routes/jobPage';
import { moveJob } from '../state/jobLifecycle';
import type { JobStatus } from '../../src/core/api/records/job';
import { completeCheckout } from '../routes/jobMoney';
import { recordMove } from '../state/jobSideRecords';
import { ChangeTracker } from '../state/changeTracking';
import { StateFile } from '../state/persist';
import type { SeedState } from '../state/seed';
import { MemoryStore } from '../state/store';
import type { ReleaseRecord, SeedName, Store } from '../state/model';

export type { FailureRule, HumanCheckRule } from './controls';
export type { ReleaseRecord, SeedName } from '../state/model';

export const DEFAULT_PORT = 47801;
export const SHELL_ORIGIN = 'quorvel://localhost';
/**
 * How many of the latest requests the service remembers for the tests to read (`requests`): more
 * than any test makes, and a bound on what a program left open for hours keeps.
 */
export const KEPT_REQUESTS = 1_000;

export interface FakeServiceOptions {
  port?: number;
  host?: string;
  seed?: SeedName;
  /** Origins allowed to call from a page, besides the shell's own. */
  origins?: string[];
  /** The service's clock; the real clock unless given. */
  now?: () => Date;
  /** Serve the /__control endpoints, for tests in other processes. */
  control?: boolean;
  /**
   * A certificate and its key (PEM): the port then also speaks TLS, told apart from plain HTTP by
   * a connection's first byte, so that https://host:port and http://host:port are one service.
   */
  tls?: { cert: string; key: string } | null;
  /**
   * An SQLite file that keeps the state between runs (state/persist.ts); in memory only, fresh
   * each start, without one.
   */
  stateFile?: string | null;
  /** Forget what the state file holds and start over from the seed. */
  fresh?: boolean;
}

export interface RecordedRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  headers: Record<string, string>;
  body: unknown;
  status: number;
}

export class FakeService implements Controllable {
  readonly options: Required<Omit<FakeServiceOptions, 'now'>> & { now: () => Date };
  readonly store: Store;
  /** The latest requests answered (at most KEPT_REQUESTS), oldest first. */
  readonly requests: RecordedRequest[] = [];
  private readonly controls = new TestControls();
  private readonly router: Router;
  private server: Server | null = null;
  private secureServer: Server | null = null;
  private listener: SocketServer | null = null;
  private kept: StateFile | null = null;
  /** What the routes change, noted for the state file; none when the state is in memory only. */
  private readonly tracker: ChangeTracker | null;

  constructor(options: FakeServiceOptions = {}) {
    this.options = {
      port: options.port ?? DEFAULT_PORT,
      host: options.host ?? '127.0.0.1',
      seed: options.seed ?? 'demo',
      origins: options.origins ?? [],
      now: options.now ?? (() => new Date()),
      control: options.control ?? false,
      tls: options.tls ?? null,
      stateFile: options.stateFile ?? null,
      fresh: options.fresh ?? false,
    };
    const store = new MemoryStore(this.options.seed, () => this.options.now());
    this.tracker = this.options.stateFile ? new ChangeTracker(store) : null;
    this.store = this.tracker?.store ?? store;
    this.router = new Router(ROUTE_GROUPS, this.store);
  }

  /** The service's records, for tests to read and arrange. */
  get state(): SeedState {
    return this.store.state;
  }

  /** The service's origin, for example http://127.0.0.1:47801. */
  get origin(): string {
    const address = this.listener?.address() as AddressInfo | null;
    return `http://${this.options.host}:${address?.port ?? this.options.port}`;
  }

  get apiBaseUrl(): string {
    return `${this.origin}${API}`;
  }

  async start(): Promise<this> {
    const { stateFile, seed, fresh } = this.options;
    if (stateFile && this.tracker && !this.kept) {
      this.kept = StateFile.attach(this.tracker, stateFile, seed, { fresh, warn: (m) => console.warn(m) });
    }
    const handler = (req: IncomingMessage, res: ServerResponse) => void this.handle(req, res);
    const server = createServer(handler);
    const tls = this.options.tls;
    const secure = tls ? createSecureServer({ cert: tls.cert, key: tls.key }, handler) : null;
    // With TLS, one listener hands each connection to the plain or the TLS server by its first
    // byte: a TLS handshake record starts with 0x16.
    const listener = secure
      ? createSocketServer((socket) => {
          socket.once('data', (first: Buffer) => {
            socket.pause();
            socket.unshift(first);
            (first[0] === 0x16 ? secure : server).emit('connection', socket);
            process.nextTick(() => socket.resume());
          });
          socket.on('error', () => socket.destroy());
        })
      : server;
    await new Promise<void>((resolve, reject) => {
      listener.once('error', reject);
      listener.listen(this.options.port, this.options.host, () => resolve());
    });
    this.server = server;
    this.secureServer = secure;
    this.listener = listener;
    return this;
  }

  async stop(): Promise<void> {
    const { server, secureServer, listener } = this;
    this.server = this.secureServer = this.listener = null;
    if (server && listener) {
      for (const s of [server, secureServer]) s?.closeAllConnections();
      await new Promise<void>((resolve) => listener.close(() => resolve()));
    }
    this.kept?.save();
    this.kept?.close();
    this.kept = null;
  }

  /** Back to the seed: no sessions, no failures, no recorded requests. */
  reset(): void {
    this.store.reset();
    this.controls.reset();
    this.requests.length = 0;
    this.kept?.save();
  }

  failWith(rule: FailureRule): void {
    this.controls.failWith(rule);
  }

  requireHumanCheck(rule: HumanCheckRule): void {
    this.controls.requireHumanCheck(rule);
  }

  setRelease(release: ReleaseRecord | null): void {
    this.store.release = release;
  }

  /** Signs an account in without the sign-in page; gives the bearer token. */
  sessionFor(email: string, deviceLabel = 'test'): string {
    const account = this.store.accountByEmail(email);
    if (!account) throw new Error(`no seeded account ${email}`);
    return this.store.openSession(account, deviceLabel);
  }

  /**
   * Moves a job as the dispatch desk would, through the job life cycle; `mechanicEmail` names the
   * mechanic a job being matched goes to.
   */
  moveJob(jobId: string, status: JobStatus, mechanicEmail?: string): void {
    const job = this.store.state.jobs.find((j) => j.id === jobId);
    if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
    const desk = this.store.state.accounts.find((a) => a.role === 'ADMIN');
    if (!desk) throw new HttpError(409, 'conflict', 'This seed has no dispatch desk.');
    if (status === 'MATCHED' && job.status === 'SUBMITTED') {
      const mechanic = this.store.accountByEmail(mechanicEmail);
      if (!mechanic || mechanic.role !== 'MECHANIC') {
        throw new HttpError(400, 'invalid_request', 'Name the mechanic to match the job to.');
      }
      job.mechanicId = mechanic.id;
    }
    moveJob(job, status, desk);
    recordMove(this.store, job, 'Moved by dispatch');
  }

  /** The card payment page handed out for the job is paid, as the provider would tell the service. */
  completeCheckout(jobId: string): void {
    const job = this.store.state.jobs.find((j) => j.id === jobId);
    if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
    completeCheckout(this.store, job);
  }

  addAlert(alert: SeedState['alerts'][number]): void {
    this.store.state.alerts.push(alert);
  }

  /** Posts a new job offered first to one mechanic, who is alerted; gives the job's id. */
  offerFirstCall(request: FirstCallOfferRequest): string {
    return offerNewJob(this.store, request);
  }

  private corsHeaders(origin: string | undefined): Record<string, string> {
    if (!origin || (origin !== SHELL_ORIGIN && !this.options.origins.includes(origin))) return {};
    return {
      'Access-Control-Allow-Origin': origin,
      Vary: 'Origin',
      'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE',
      'Access-Control-Allow-Headers':
        'Authorization, Content-Type, X-Client-Platform, X-Client-Version, Idempotency-Key, X-Human-Proof',
      'Access-Control-Max-Age': '600',
    };
  }

  private async handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'http://fake');
    const method = (req.method ?? 'GET').toUpperCase();
    const cors = this.corsHeaders(req.headers.origin);
    if (method === 'OPTIONS') {
      res.writeHead(204, cors).end();
      return;
    }
    if (method === 'GET' && url.pathname === HUMAN_CHECK_PATH) {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(humanCheckPage());
      return;
    }
    if (await answerProviderPage(this.store, method, url.pathname, req, res)) return;
    const raw = await new Promise<Buffer>((resolve) => {
      const chunks: Buffer[] = [];
      req.on('data', (c: Buffer) => chunks.push(c));
      req.on('end', () => resolve(Buffer.concat(chunks)));
    });
    const text = raw.toString('utf8');
    // A photo's bytes go to its upload address as they are, as to a storage host.
    const upload = url.pathname.startsWith(`${UPLOAD_PATH}/`);
    const headers: Record<string, string> = {};
    for (const [k, v] of Object.entries(req.headers)) if (typeof v === 'string') headers[k] = v;
    const entry: RecordedRequest = {
      method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      headers,
      body: null,
      status: 0,
    };

    let answer: Answer | 'drop';
    try {
      if (text !== '' && !upload) {
        if (!(req.headers['content-type'] ?? '').startsWith('application/json')) {
          throw new HttpError(415, 'invalid_request', 'Send the body as application/json.');
        }
        try {
          entry.body = JSON.parse(text);
        } catch {
          throw new HttpError(400, 'invalid_request', 'The request body is not valid JSON.');
        }
      }
      answer = await this.answer(method, url, upload ? raw : entry.body, req.headers);
    } catch (error) {
      answer = failure(error);
    }
    // What the request changed is on disk before anyone is told it was done.
    try {
      this.kept?.save();
    } catch (error) {
      console.error(
        `fake-service: could not save the state: ${error instanceof Error ? error.message : error}`,
      );
      answer = failure(new HttpError(500, 'internal', 'The service could not save the change.'));
    }
    if (!url.pathname.startsWith('/__control')) {
      this.requests.push(entry);
      if (this.requests.length > KEPT_REQUESTS) this.requests.shift();
    }
    if (answer === 'drop') {
      entry.status = 0;
      req.socket.destroy();
    } else {
      entry.status = answer.status;
      if (answer.status === 204 || answer.body === undefined) res.writeHead(answer.status, cors).end();
      else
        res
          .writeHead(answer.status, { ...cors, 'Content-Type': 'application/json' })
          .end(JSON.stringify(answer.body));
    }
    const path = url.pathname;
    this.controls.answered(method, path.startsWith(API) ? path.slice(API.length) : path);
  }

  private async answer(
    method: string,
    url: URL,
    body: unknown,
    headers: IncomingMessage['headers'],
  ): Promise<Answer | 'drop'> {
    const path = url.pathname;
    if (path.startsWith('/__control/')) {
      if (!this.options.control) throw new HttpError(404, 'not_found', 'No such endpoint.');
      return controlAnswer(this, method, path.slice('/__control/'.length), body);
    }
    const apiPath = path.startsWith(API) ? path.slice(API.length) : path;
    const intercepted = this.controls.intercept(method, apiPath, headers);
    if (intercepted !== null && (await intercepted) === 'drop') return 'drop';

    const { handler, params } = this.router.find(method, path);
    // A write that comes again with the same key gets the first answer instead of being applied
    // twice.
    const key = headers['idempotency-key'];
    const replayKey =
      typeof key === 'string' ? `${headers.authorization ?? ''} ${method} ${path} ${key}` : null;
    const replay = replayKey === null ? undefined : this.store.replays.get(replayKey);
    if (replay) return replay;
    const ctx: RequestContext = {
      method,
      path,
      query: url.searchParams,
      headers,
      body,
      params,
      origin: this.origin,
      caller: () => this.store.caller(headers),
    };
    const answer = await handler(ctx);
    if (replayKey && answer.status < 300) keepReplay(this.store.replays, replayKey, answer);
    return answer;
  }
}

/** How many first answers to keyed writes are kept for a repeat: every write carries a key. */
export const KEPT_REPLAYS = 1_000;

/**
 * Keeps a keyed write's first answer as it was then (a copy: the records it names go on changing),
 * dropping the oldest past `KEPT_REPLAYS`.
 */
function keepReplay(replays: Map<string, Answer>, key: string, answer: Answer): void {
  const body: unknown = answer.body === undefined ? undefined : JSON.parse(JSON.stringify(answer.body));
  replays.set(key, { ...answer, body });
  for (const oldest of replays.keys()) {
    if (replays.size <= KEPT_REPLAYS) break;
    replays.delete(oldest);
  }
}

/** Starts a fake service; port 0 picks a free one. */
export function startFakeService(options: FakeServiceOptions = {}): Promise<FakeService> {
  return new FakeService(options).start();
}
