// A fake of the service's HTTPS interface for tests: in-memory state, the real envelope
// ({data} / {error: {code, message, details}}), real status codes, bearer-token sessions, the
// human-check demand and idempotent replays. Serves on loopback only.
import { randomUUID } from 'node:crypto';
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { createServer as createSocketServer, type AddressInfo, type Server as SocketServer } from 'node:net';
import { demoSeed, emptySeed, SEED_MFA_CODE, type Account, type JobRecord, type SeedState } from './seed';
import { HUMAN_CHECK_PATH, humanCheckPage } from './humanCheckPage';

export const DEFAULT_PORT = 47801;
export const SHELL_ORIGIN = 'quorvel://localhost';
const API = '/api/v1';
/** Failed sign-ins for one e-mail within the window, after which sign-in answers 429. */
const SIGN_IN_ATTEMPTS = 5;
const SIGN_IN_WINDOW_MS = 60_000;

export type SeedName = 'demo' | 'empty';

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
}

export interface RecordedRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  headers: Record<string, string>;
  body: unknown;
  status: number;
}

/** A failure the service answers with instead of doing the work. */
export interface FailureRule {
  method?: string;
  /** Path under /api/v1 (or the updates path), exact or as a pattern. */
  path: string | RegExp;
  /** "drop" closes the connection without an answer, as a lost network does. */
  status: number | 'drop';
  code?: string;
  message?: string;
  details?: unknown;
  /** How many requests it answers; unlimited when absent. */
  times?: number;
}

export interface HumanCheckRule {
  method?: string;
  path: string | RegExp;
  action: string;
  layers?: string;
  /** The proof the check accepts (the header "X-Human-Proof"). */
  proof: string;
}

export interface ReleaseRecord {
  version: string;
  notes?: string;
  pub_date?: string;
  url?: string;
  signature?: string;
  platforms?: Record<string, { url: string; signature: string }>;
}

interface Session {
  token: string;
  userId: string;
  deviceLabel: string;
}

class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly details?: unknown,
  ) {
    super(message);
  }
}

interface Context {
  method: string;
  path: string;
  query: URLSearchParams;
  headers: IncomingMessage['headers'];
  body: unknown;
  params: Record<string, string>;
}

interface Answer {
  status: number;
  body?: unknown;
}

type Handler = (ctx: Context) => Answer | Promise<Answer>;

const data = (value: unknown, extra: Record<string, unknown> = {}, status = 200): Answer => ({
  status,
  body: { data: value, ...extra },
});
const noContent: Answer = { status: 204 };

function compareVersions(a: string, b: string): number {
  const pa = a.split(/[.+-]/).map((n) => Number.parseInt(n, 10) || 0);
  const pb = b.split(/[.+-]/).map((n) => Number.parseInt(n, 10) || 0);
  for (let i = 0; i < 3; i++) if ((pa[i] ?? 0) !== (pb[i] ?? 0)) return (pa[i] ?? 0) - (pb[i] ?? 0);
  return 0;
}

function matches(rule: { method?: string; path: string | RegExp }, method: string, path: string): boolean {
  if (rule.method && rule.method.toUpperCase() !== method) return false;
  return typeof rule.path === 'string' ? rule.path === path : rule.path.test(path);
}

function record(value: unknown): Record<string, unknown> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    throw new HttpError(400, 'invalid_request', 'The request body must be a JSON object.');
  }
  return value as Record<string, unknown>;
}

function requireText(body: Record<string, unknown>, ...names: string[]): void {
  const details: Record<string, string> = {};
  for (const name of names) {
    if (typeof body[name] !== 'string' || (body[name] as string).trim() === '') details[name] = 'Required.';
  }
  if (Object.keys(details).length)
    throw new HttpError(400, 'invalid_request', 'Some fields need attention.', details);
}

export class FakeService {
  readonly options: Required<Omit<FakeServiceOptions, 'now'>> & { now: () => Date };
  state: SeedState;
  readonly requests: RecordedRequest[] = [];
  private sessions = new Map<string, Session>();
  private challenges = new Map<string, { userId: string }>();
  private replays = new Map<string, Answer>();
  /** Times of failed sign-ins by e-mail, for the sign-in rate limit. */
  private failedSignIns = new Map<string, number[]>();
  private failures: FailureRule[] = [];
  private humanChecks: HumanCheckRule[] = [];
  private release: ReleaseRecord | null = null;
  private server: Server | null = null;
  private secureServer: Server | null = null;
  private listener: SocketServer | null = null;
  private routes: [string, RegExp, Handler][] = [];

  constructor(options: FakeServiceOptions = {}) {
    this.options = {
      port: options.port ?? DEFAULT_PORT,
      host: options.host ?? '127.0.0.1',
      seed: options.seed ?? 'demo',
      origins: options.origins ?? [],
      now: options.now ?? (() => new Date()),
      control: options.control ?? false,
      tls: options.tls ?? null,
    };
    this.state = this.seed();
    this.defineRoutes();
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
    if (!server || !listener) return;
    for (const s of [server, secureServer]) s?.closeAllConnections();
    await new Promise<void>((resolve) => listener.close(() => resolve()));
  }

  /** Back to the seed: no sessions, no failures, no recorded requests. */
  reset(): void {
    this.state = this.seed();
    this.sessions.clear();
    this.challenges.clear();
    this.replays.clear();
    this.failedSignIns.clear();
    this.failures = [];
    this.humanChecks = [];
    this.release = null;
    this.requests.length = 0;
  }

  failWith(rule: FailureRule): void {
    this.failures.push({ ...rule });
  }

  requireHumanCheck(rule: HumanCheckRule): void {
    this.humanChecks.push(rule);
  }

  setRelease(release: ReleaseRecord | null): void {
    this.release = release;
  }

  /** Signs an account in without the sign-in page; gives the bearer token. */
  sessionFor(email: string, deviceLabel = 'test'): string {
    const account = this.accountByEmail(email);
    if (!account) throw new Error(`no seeded account ${email}`);
    return this.openSession(account, deviceLabel);
  }

  addAlert(alert: SeedState['alerts'][number]): void {
    this.state.alerts.push(alert);
  }

  private seed(): SeedState {
    return this.options.seed === 'empty' ? emptySeed() : demoSeed(this.options.now());
  }

  private accountByEmail(email: unknown): Account | undefined {
    if (typeof email !== 'string') return undefined;
    return this.state.accounts.find((a) => a.email.toLowerCase() === email.trim().toLowerCase());
  }

  private openSession(account: Account, deviceLabel: string): string {
    const token = `fake-${randomUUID()}`;
    this.sessions.set(token, { token, userId: account.id, deviceLabel });
    return token;
  }

  private caller(ctx: Context): { session: Session; account: Account } {
    const header = ctx.headers.authorization ?? '';
    const token = header.startsWith('Bearer ') ? header.slice(7) : '';
    const session = this.sessions.get(token);
    const account = session && this.state.accounts.find((a) => a.id === session.userId);
    if (!session || !account)
      throw new HttpError(401, 'unauthorized', 'Your session has ended. Sign in again.');
    return { session, account };
  }

  private meOf(account: Account) {
    return {
      user: {
        id: account.id,
        role: account.role,
        email: account.email,
        fullName: account.fullName,
        emailConfirmed: true,
        tutorialSeen: account.tutorialSeen,
        nameIncomplete: !account.fullName.includes(' '),
      },
      mechanic: account.mechanic,
      client: { standing: 'current', message: '' },
      textsAvailable: false,
    };
  }

  private listItem(job: JobRecord) {
    return {
      id: job.id,
      tail: job.tail,
      status: job.status,
      urgency: job.urgency,
      matchMode: job.matchMode,
      airport: job.airport,
      airportName: job.airportName,
      aircraft: job.aircraft,
      issue: job.issue,
      postedAt: job.postedAt,
      paymentStatus: 'NONE',
      budgetCents: job.budgetCents,
      part135: false,
      emergencyMaintenance: false,
      miles: job.miles,
      lat: job.lat,
      lng: job.lng,
    };
  }

  /** How the account stands to the job: OPERATOR, MECHANIC, ADMIN (the desk) or null. */
  private viewerRole(job: JobRecord, account: Account): string | null {
    if (job.postedBy === account.id) return 'OPERATOR';
    if (job.mechanicId === account.id) return 'MECHANIC';
    if (account.role === 'ADMIN' || account.role === 'OWNER') return 'ADMIN';
    return null;
  }

  private jobFor(ctx: Context, account: Account): JobRecord {
    const job = this.state.jobs.find((j) => j.id === ctx.params.id);
    if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
    // Open jobs are on every mechanic's board; anything else only its parties and the desk see.
    const open = account.role === 'MECHANIC' && job.status === 'SUBMITTED';
    if (!open && this.viewerRole(job, account) === null) {
      throw new HttpError(403, 'forbidden', 'This job is not yours to see.');
    }
    return job;
  }

  private jobRecord(job: JobRecord, account: Account) {
    const mechanic = job.mechanicId ? this.state.accounts.find((a) => a.id === job.mechanicId) : null;
    return {
      ...this.listItem(job),
      viewerRole: this.viewerRole(job, account),
      postedByYou: job.postedBy === account.id,
      mechanic: mechanic
        ? { id: mechanic.id, fullName: mechanic.fullName, homeBase: 'KAPA', phone: null }
        : null,
      messages: job.messages.map((m) => this.chatMessage(m, account)),
      chatUnread: 0,
      timeline: [{ at: job.postedAt, text: 'Posted' }],
      responses: [],
      priceChanges: [],
      siteLines: [],
      references: [],
    };
  }

  private chatMessage(message: JobRecord['messages'][number], account: Account) {
    const { senderId, ...rest } = message;
    return { ...rest, mine: senderId === account.id };
  }

  private defineRoutes(): void {
    const on = (method: string, pattern: string, handler: Handler) => {
      const regex = new RegExp(`^${pattern.replace(/:(\w+)/g, '(?<$1>[^/]+)')}$`);
      this.routes.push([method, regex, handler]);
    };

    on('POST', `${API}/auth/session`, (ctx) => {
      const body = record(ctx.body);
      requireText(body, 'email', 'password', 'deviceLabel');
      const email = String(body.email).trim().toLowerCase();
      const now = this.options.now().getTime();
      const recent = (this.failedSignIns.get(email) ?? []).filter((at) => now - at < SIGN_IN_WINDOW_MS);
      if (recent.length >= SIGN_IN_ATTEMPTS) {
        throw new HttpError(429, 'rate_limited', 'Too many sign-in attempts. Wait a minute and try again.');
      }
      const account = this.accountByEmail(body.email);
      if (!account || account.password !== body.password) {
        this.failedSignIns.set(email, [...recent, now]);
        throw new HttpError(401, 'invalid_credentials', "That email and password don't match.");
      }
      if (account.twoStep) {
        const challengeToken = `ch-${randomUUID()}`;
        this.challenges.set(challengeToken, { userId: account.id });
        return data({ mfaRequired: true, challengeToken });
      }
      return data({
        token: this.openSession(account, String(body.deviceLabel)),
        user: this.meOf(account).user,
      });
    });

    on('POST', `${API}/auth/session/mfa`, (ctx) => {
      const body = record(ctx.body);
      requireText(body, 'challengeToken', 'code', 'deviceLabel');
      const challenge = this.challenges.get(String(body.challengeToken));
      if (!challenge)
        throw new HttpError(401, 'invalid_credentials', 'That sign-in has expired. Start again.');
      if (body.code !== SEED_MFA_CODE) {
        throw new HttpError(400, 'invalid_request', "That code didn't match.", {
          code: "That code didn't match.",
        });
      }
      this.challenges.delete(String(body.challengeToken));
      const account = this.state.accounts.find((a) => a.id === challenge.userId)!;
      return data({
        token: this.openSession(account, String(body.deviceLabel)),
        user: this.meOf(account).user,
      });
    });

    on('DELETE', `${API}/auth/session`, (ctx) => {
      const { session } = this.caller(ctx);
      this.sessions.delete(session.token);
      return noContent;
    });

    on('DELETE', `${API}/me/devices`, (ctx) => {
      const { account } = this.caller(ctx);
      for (const [token, s] of this.sessions) if (s.userId === account.id) this.sessions.delete(token);
      return noContent;
    });

    on('GET', `${API}/me`, (ctx) => data(this.meOf(this.caller(ctx).account)));

    on('POST', `${API}/me/tutorial`, (ctx) => {
      this.caller(ctx).account.tutorialSeen = true;
      return noContent;
    });

    on('GET', `${API}/jobs`, (ctx) => {
      const { account } = this.caller(ctx);
      if (account.role !== 'MECHANIC' || !account.mechanic) {
        throw new HttpError(403, 'forbidden', 'The job board is for mechanics.');
      }
      const all = ctx.query.get('all') === '1';
      const radius = account.mechanic.serviceRadius;
      const open = this.state.jobs.filter((j) => j.status === 'SUBMITTED' && (all || j.miles <= radius));
      return data(
        open.map((j) => this.listItem(j)),
        { workChoices: { applied: false, summary: 'Every kind of work' } },
      );
    });

    on('GET', `${API}/me/jobs`, (ctx) => {
      const { account } = this.caller(ctx);
      const mine = this.state.jobs.filter((j) => j.postedBy === account.id || j.mechanicId === account.id);
      return data(mine.map((j) => this.listItem(j)));
    });

    on('POST', `${API}/jobs`, (ctx) => {
      const { account } = this.caller(ctx);
      if (account.role === 'MECHANIC') throw new HttpError(403, 'forbidden', 'Mechanics cannot post jobs.');
      const body = record(ctx.body);
      requireText(body, 'tailNumber', 'airportCode', 'issueDescription', 'contactName');
      const urgencies = ['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD'];
      if (!urgencies.includes(String(body.urgency))) {
        throw new HttpError(400, 'invalid_request', 'Some fields need attention.', {
          urgency: 'Choose how soon.',
        });
      }
      const budgetDollars = Number.parseFloat(String(body.budget ?? ''));
      const airport = String(body.airportCode).trim().toUpperCase();
      const job: JobRecord = {
        id: `job-${randomUUID().slice(0, 8)}`,
        tail: String(body.tailNumber).trim().toUpperCase(),
        status: 'SUBMITTED',
        urgency: body.urgency as JobRecord['urgency'],
        matchMode: body.matchMode === 'CHOOSE' ? 'CHOOSE' : 'FIRST',
        airport,
        airportName: airport,
        aircraft: typeof body.aircraftMakeModel === 'string' ? body.aircraftMakeModel : '',
        issue: String(body.issueDescription),
        postedAt: this.options.now().toISOString(),
        budgetCents: Number.isFinite(budgetDollars) ? Math.round(budgetDollars * 100) : null,
        lat: typeof body.aircraftLat === 'number' ? body.aircraftLat : 39.5701,
        lng: typeof body.aircraftLng === 'number' ? body.aircraftLng : -104.8493,
        miles: 0,
        postedBy: account.id,
        mechanicId: null,
        messages: [],
      };
      this.state.jobs.push(job);
      return data({ id: job.id }, {}, 201);
    });

    on('GET', `${API}/jobs/:id`, (ctx) => {
      const { account } = this.caller(ctx);
      return data(this.jobRecord(this.jobFor(ctx, account), account));
    });

    on('POST', `${API}/jobs/:id/acceptance`, (ctx) => {
      const { account } = this.caller(ctx);
      if (account.role !== 'MECHANIC') throw new HttpError(403, 'forbidden', 'Only mechanics take jobs.');
      const job = this.jobFor(ctx, account);
      if (job.status !== 'SUBMITTED' || job.mechanicId) {
        throw new HttpError(409, 'conflict', 'Another mechanic took this job first.');
      }
      job.status = 'MATCHED';
      job.mechanicId = account.id;
      return data(this.jobRecord(job, account));
    });

    on('GET', `${API}/jobs/:id/chat`, (ctx) => {
      const { account } = this.caller(ctx);
      const job = this.jobFor(ctx, account);
      return data({ messages: job.messages.map((m) => this.chatMessage(m, account)), seen: false });
    });

    on('POST', `${API}/jobs/:id/messages`, (ctx) => {
      const { account } = this.caller(ctx);
      const job = this.jobFor(ctx, account);
      if (job.postedBy !== account.id && job.mechanicId !== account.id) {
        throw new HttpError(403, 'forbidden', 'Only the two sides of a job can write in its conversation.');
      }
      const body = record(ctx.body);
      requireText(body, 'body');
      const message = {
        id: `msg-${randomUUID().slice(0, 8)}`,
        senderId: account.id,
        senderRole: account.role,
        senderName: account.fullName,
        body: String(body.body),
        at: this.options.now().toISOString(),
      };
      job.messages.push(message);
      return data(this.chatMessage(message, account), {}, 201);
    });

    on('GET', `${API}/me/alerts`, (ctx) => {
      const { account } = this.caller(ctx);
      if (account.role !== 'MECHANIC') throw new HttpError(403, 'forbidden', 'Alerts are for mechanics.');
      const since = ctx.query.get('since');
      const sinceMs = since === null ? Number.NEGATIVE_INFINITY : Date.parse(since);
      if (Number.isNaN(sinceMs))
        throw new HttpError(400, 'invalid_request', 'That is not a time.', { since: 'Not a time.' });
      const alerts = this.state.alerts
        .filter((a) => a.userId === account.id && Date.parse(a.at) > sinceMs)
        .sort((a, b) => Date.parse(a.at) - Date.parse(b.at))
        .map(({ userId: _userId, ...alert }) => alert);
      return data({ now: this.options.now().toISOString(), alerts });
    });

    on('GET', '/api/updates/windows', (ctx) => {
      const version = ctx.query.get('version');
      if (!version || !ctx.query.get('target') || !ctx.query.get('arch')) {
        throw new HttpError(400, 'invalid_request', 'version, target and arch are required.');
      }
      if (!this.release || compareVersions(this.release.version, version) <= 0) return noContent;
      return { status: 200, body: this.release };
    });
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
    const text = await new Promise<string>((resolve) => {
      const chunks: Buffer[] = [];
      req.on('data', (c: Buffer) => chunks.push(c));
      req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    });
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
      if (text !== '') {
        if (!(req.headers['content-type'] ?? '').startsWith('application/json')) {
          throw new HttpError(415, 'invalid_request', 'Send the body as application/json.');
        }
        try {
          entry.body = JSON.parse(text);
        } catch {
          throw new HttpError(400, 'invalid_request', 'The request body is not valid JSON.');
        }
      }
      answer = await this.answer(method, url, entry, req.headers);
    } catch (error) {
      answer =
        error instanceof HttpError
          ? {
              status: error.status,
              body: { error: { code: error.code, message: error.message, details: error.details ?? null } },
            }
          : {
              status: 500,
              body: {
                error: { code: 'internal', message: 'Something went wrong on our side.', details: null },
              },
            };
    }
    if (!url.pathname.startsWith('/__control')) this.requests.push(entry);
    if (answer === 'drop') {
      entry.status = 0;
      req.socket.destroy();
      return;
    }
    entry.status = answer.status;
    if (answer.status === 204 || answer.body === undefined) {
      res.writeHead(answer.status, cors).end();
      return;
    }
    res
      .writeHead(answer.status, { ...cors, 'Content-Type': 'application/json' })
      .end(JSON.stringify(answer.body));
  }

  private async answer(
    method: string,
    url: URL,
    entry: RecordedRequest,
    headers: IncomingMessage['headers'],
  ): Promise<Answer | 'drop'> {
    const path = url.pathname;
    if (path.startsWith('/__control/')) {
      if (!this.options.control) throw new HttpError(404, 'not_found', 'No such endpoint.');
      return this.control(method, path.slice('/__control/'.length), entry.body);
    }
    const apiPath = path.startsWith(API) ? path.slice(API.length) : path;

    const failure = this.failures.find((rule) => matches(rule, method, apiPath));
    if (failure) {
      if (failure.times !== undefined && --failure.times <= 0)
        this.failures.splice(this.failures.indexOf(failure), 1);
      if (failure.status === 'drop') return 'drop';
      throw new HttpError(
        failure.status,
        failure.code ?? 'internal',
        failure.message ?? 'Injected failure.',
        failure.details,
      );
    }
    const check = this.humanChecks.find((rule) => matches(rule, method, apiPath));
    if (check && headers['x-human-proof'] !== check.proof) {
      throw new HttpError(403, 'human_check_required', 'Please confirm you are a person.', {
        action: check.action,
        layers: check.layers ?? 'turnstile',
      });
    }

    for (const [routeMethod, regex, handler] of this.routes) {
      const found = regex.exec(path);
      if (!found || routeMethod !== method) continue;
      const key = headers['idempotency-key'];
      const token = headers.authorization ?? '';
      const replayKey = typeof key === 'string' ? `${token} ${method} ${path} ${key}` : null;
      if (replayKey && this.replays.has(replayKey)) return this.replays.get(replayKey)!;
      const ctx: Context = {
        method,
        path,
        query: url.searchParams,
        headers,
        body: entry.body,
        params: { ...found.groups },
      };
      const answer = await handler(ctx);
      if (replayKey && answer.status < 300) this.replays.set(replayKey, answer);
      return answer;
    }
    if (this.routes.some(([, regex]) => regex.test(path))) {
      throw new HttpError(405, 'invalid_request', `${method} is not allowed here.`);
    }
    throw new HttpError(404, 'not_found', 'No such endpoint.');
  }

  private control(method: string, action: string, body: unknown): Answer {
    const input = (body ?? {}) as Record<string, unknown>;
    const pattern = (value: unknown) =>
      typeof value === 'string' && value.startsWith('^') ? new RegExp(value) : String(value);
    if (method === 'POST' && action === 'reset') this.reset();
    else if (method === 'GET' && action === 'requests') return data(this.requests);
    else if (method === 'POST' && action === 'fail')
      this.failWith({ ...(input as unknown as FailureRule), path: pattern(input.path) });
    else if (method === 'POST' && action === 'human-check')
      this.requireHumanCheck({ ...(input as unknown as HumanCheckRule), path: pattern(input.path) });
    else if (method === 'POST' && action === 'release')
      this.setRelease((body as ReleaseRecord | null) ?? null);
    else if (method === 'POST' && action === 'alerts')
      this.addAlert(input as unknown as SeedState['alerts'][number]);
    else throw new HttpError(404, 'not_found', 'No such control.');
    return noContent;
  }
}

/** Starts a fake service; port 0 picks a free one. */
export function startFakeService(options: FakeServiceOptions = {}): Promise<FakeService> {
  return new FakeService(options).start();
}
