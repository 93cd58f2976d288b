import { fileHead, imageTypeOf } from './imageType';
import type { Me, SessionAnswer } from './records/account';
import type { MessageAnswer } from './records/message';
import { shapeProblem, type AnswerShape } from './answerShape';
import { ApiError, type ApiErrorCode } from './apiError';
import {
  ROUTES,
  STEP_ROUTES,
  type Route,
  type RouteMethod,
  type RouteName,
  type RouteSpec,
} from './apiRoutes';
import { APP_VERSION } from '../deployment';
import type { ChatMessage, Job, JobListItem, WorkChoicesSummary } from './records/job';
import { newWriteId, type FlushResult, type OfflineQueue, type SendResult } from '../stores/offlineQueue';
import { currentPlatform, PLATFORM_HEADER_VALUE } from '../device/platform';
import type { CachedResult, ResponseCache } from '../stores/responseCache';
import type { TokenStore } from '../stores/tokenStore';

export type FetchFn = (input: string, init: RequestInit) => Promise<Response>;

/**
 * The page's own fetch. Only the service's client and the App Attest exchange of the human check
 * (which has to go out without the client's headers and token) use it.
 */
export const pageFetch: typeof fetch = (input, init) => globalThis.fetch(input, init);

/** A success answer of the service. */
export interface DataEnvelope<T = unknown> {
  data: T;
  [member: string]: unknown;
}

/** A failure answer of the service. */
export interface ErrorEnvelope {
  error: { code?: string; message?: string; details?: unknown };
}

/** What the service asks for when it wants proof that a person is asking. */
export interface HumanCheckRequest {
  action: string;
  layers: string[];
  cloudProjectNumber?: string;
}

export type ProveHuman = (
  request: HumanCheckRequest,
  siteOrigin: string,
  body: string,
) => Promise<string | null>;

/**
 * A service's part in the end of a session and in a change of account, for state that belongs to
 * the signed-in account but lives outside the stores (live sharing, the alert cursor).
 */
export interface SessionListener {
  /**
   * Runs before any door ends the session (sign-out, sign-out everywhere, account deletion, a
   * 401), while its token is still stored: requests it makes before its first await carry it.
   * The sign-out doors await it before their own request; a 401 only starts it.
   */
  beforeSessionEnds?: () => Promise<unknown>;
  /** Called when another account's sign-in replaces the account data on this device. */
  accountChanged?: () => void;
}

export interface BoardResult extends CachedResult<JobListItem[]> {
  workChoices?: WorkChoicesSummary | null;
}

/** The board's work-choices summary in its accepted shape; undefined when absent or malformed. */
export function readWorkChoicesSummary(value: unknown): WorkChoicesSummary | null | undefined {
  if (value === null) return null;
  if (typeof value !== 'object' || value === undefined) return undefined;
  const { applied, summary } = value as { applied?: unknown; summary?: unknown };
  return typeof applied === 'boolean' && typeof summary === 'string' ? { applied, summary } : undefined;
}

/** A chat message waiting in the offline queue. */
export interface QueuedMessage {
  writeId: string;
  text: string;
  queuedAt: number;
}

/**
 * The largest answer the client reads: far above the largest real one (a year's ledger), so that a
 * broken or hostile answer of hundreds of megabytes cannot take the page's memory.
 */
export const MAX_ANSWER_BYTES = 32 * 1024 * 1024;
export const ANSWER_TOO_LARGE_TEXT = "The service's answer was too large to read.";
export const ANSWER_UNREADABLE_TEXT = "The service's answer could not be read.";

/** An answer the client cannot use is the service's failure, as a bad gateway's answer is. */
function unusableAnswer(text: string, cause?: string): ApiError {
  return new ApiError('internal', text, 502, cause === undefined ? undefined : { problem: cause });
}

/** The answer's text, refused past MAX_ANSWER_BYTES (told by its length header or while read). */
async function answerText(response: Response): Promise<string> {
  const declared = Number(response.headers.get('Content-Length'));
  if (Number.isFinite(declared) && declared > MAX_ANSWER_BYTES) throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
  const reader = response.body?.getReader();
  if (!reader) {
    const text = await response.text();
    if (text.length > MAX_ANSWER_BYTES) throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
    return text;
  }
  const chunks: Uint8Array[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > MAX_ANSWER_BYTES) {
      void reader.cancel().catch(() => undefined);
      throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.byteLength;
  }
  return new TextDecoder().decode(bytes);
}

/** The result, when it has the shape the route promises; else the service's error. */
function checkedShape(result: unknown, shape: AnswerShape | undefined): unknown {
  const problem = shape ? shapeProblem(result, shape) : null;
  if (problem) throw unusableAnswer(ANSWER_UNREADABLE_TEXT, problem);
  return result;
}

function messageText(body: unknown): string {
  const text = (body as { body?: unknown } | null)?.body;
  return typeof text === 'string' ? text : '';
}

const MAX_HUMAN_PROOFS = 2;

/** What one exchange with the service is made of. */
type RequestArgs = [method: string, path: string, body?: unknown, idempotencyKey?: string | null];
/** The same with a proof of being human, and how many proofs were asked for before this one. */
type SendArgs = [...RequestArgs, humanProof?: string | null, attempt?: number];

function isGiven(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

interface BuiltRequest {
  method: string;
  path: string;
  body: Record<string, unknown> | undefined;
}

/** Turns a row and the call's arguments into the exchange to make. */
export function buildRequest(spec: RouteSpec, args: readonly unknown[]): BuiltRequest {
  const named: Record<string, unknown> = { ...spec.defaults };
  const source = spec.argsObject ? ((args[0] ?? {}) as Record<string, unknown>) : null;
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

/** Methods that do more than one plain exchange; the rest are made from their rows. */
type CustomMethod =
  | 'signOut'
  | 'signOutEverywhere'
  | 'me'
  | 'markTutorialSeen'
  | 'deleteAccount'
  | 'refreshBoard'
  | 'refreshMine'
  | 'refreshJob'
  | 'setEta'
  | 'sendMessage';

type RowMethods = { [N in Exclude<RouteName, CustomMethod>]: RouteMethod<N> };

// The row methods are made from ROUTES when the class is defined; this declaration types them.
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging, @typescript-eslint/no-empty-object-type
export interface ApiClient extends RowMethods {}

/** The client's one way to the service. */
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
export class ApiClient {
  readonly baseUrl: string;
  readonly tokens: TokenStore;
  readonly cache: ResponseCache;
  readonly fetchFn: FetchFn;
  readonly queue: OfflineQueue | null;
  readonly clearDevice: (() => void) | null;
  readonly proveHuman: ProveHuman | null;
  /** The e-mail of a sign-in waiting for its two-step code. */
  private pendingSignInEmail: string | null = null;
  private readonly sessionListeners = new Set<SessionListener>();
  /** True while the listeners run before a session ends. */
  private sessionEnding = false;

  constructor(
    baseUrl: string,
    tokens: TokenStore,
    cache: ResponseCache,
    fetchFn?: FetchFn,
    queue?: OfflineQueue | null,
    clearDevice?: (() => void) | null,
    proveHuman?: ProveHuman | null,
  ) {
    this.baseUrl = baseUrl;
    this.tokens = tokens;
    this.cache = cache;
    this.fetchFn = fetchFn ?? pageFetch;
    this.queue = queue ?? null;
    this.clearDevice = clearDevice ?? null;
    this.proveHuman = proveHuman ?? null;
  }

  // One method per row of ROUTES that no method below already covers, on the prototype, so that
  // tests can replace any of them on an instance.
  static {
    for (const name of Object.keys(ROUTES) as RouteName[]) {
      if (name in ApiClient.prototype) continue;
      const spec: RouteSpec = ROUTES[name];
      Object.defineProperty(ApiClient.prototype, name, {
        value: function (this: ApiClient, ...args: unknown[]) {
          return this.callRoute(spec, args);
        },
        writable: true,
        configurable: true,
      });
    }
  }

  get signedIn(): boolean {
    return this.tokens.get() !== null;
  }

  get siteOrigin(): string {
    return new URL(this.baseUrl).origin;
  }

  /** One exchange with the service; resolves to the parsed envelope, or undefined without a body. */
  async send(...[method, path, body, idempotencyKey, humanProof, attempt = 0]: SendArgs): Promise<unknown> {
    const token = this.tokens.get();
    const hasBody = body !== undefined && body !== null;
    const headers: Record<string, string> = {
      'X-Client-Platform': PLATFORM_HEADER_VALUE[currentPlatform()],
      'X-Client-Version': APP_VERSION,
    };
    if (hasBody) headers['Content-Type'] = 'application/json';
    if (token !== null) headers.Authorization = `Bearer ${token}`;
    if (idempotencyKey) headers['Idempotency-Key'] = idempotencyKey;
    if (humanProof) headers['X-Human-Proof'] = humanProof;
    const bodyText = hasBody ? JSON.stringify(body) : undefined;

    let response: Response;
    try {
      response = await this.fetchFn(this.baseUrl + path, { method, headers, body: bodyText });
    } catch (cause) {
      throw new ApiError('offline', 'No connection.', 0, undefined, { cause });
    }
    if (response.status === 204) return undefined;
    let parsed: unknown;
    try {
      parsed = JSON.parse(await answerText(response));
    } catch (error) {
      if (error instanceof ApiError) throw error;
      parsed = null;
    }
    if (response.status >= 200 && response.status <= 299) return parsed ?? undefined;

    // A 401 ends the session it was sent with; a token stored since then is a new session.
    // The listeners' requests go out under that token first; the 401 does not wait for their answers.
    if (response.status === 401 && token !== null && this.tokens.get() === token) {
      void this.beforeSessionEnds();
      this.tokens.set(null, 'refused');
    }
    const error = (parsed as Partial<ErrorEnvelope> | null)?.error;
    const envelopeError = typeof error === 'object' && error !== null ? error : null;
    const code = typeof envelopeError?.code === 'string' ? envelopeError.code : null;
    if (code === 'human_check_required' && attempt < MAX_HUMAN_PROOFS && this.proveHuman) {
      const request = humanCheckRequestOf(envelopeError?.details);
      if (request.layers.length > 0) {
        const proof = await this.proveHuman(request, this.siteOrigin, bodyText ?? 'null');
        if (proof) return this.send(method, path, body, idempotencyKey, proof, attempt + 1);
      }
    }
    const message =
      typeof envelopeError?.message === 'string' ? envelopeError.message : 'Something went wrong.';
    throw new ApiError(
      (code ?? 'internal') as ApiErrorCode,
      message,
      response.status,
      envelopeError?.details,
    );
  }

  /** `send` without a proof; resolves to the envelope's data. */
  async request(...args: RequestArgs): Promise<unknown> {
    const envelope = await this.send(...args);
    return (envelope as Partial<DataEnvelope> | undefined)?.data;
  }

  /** One exchange of a row; the answer has the type the row names. */
  private async callRoute<A extends unknown[], R>(spec: Route<A, R>, args: readonly unknown[]): Promise<R>;
  private async callRoute(spec: RouteSpec, args: readonly unknown[]): Promise<unknown> {
    const { method, path, body } = buildRequest(spec, args);
    let data: unknown;
    try {
      data = await this.request(method, path, body);
    } catch (error) {
      if (spec.nullOn === 'failure') return null;
      if (spec.nullOn === 404 && error instanceof ApiError && error.status === 404) return null;
      throw error;
    }
    if (spec.signsIn) this.takeSession(spec, args, data);
    const result = spec.result ?? 'data';
    if (result === 'nothing') return undefined;
    if (result === 'data') return checkedShape(data, spec.shape);
    return checkedShape(
      (data as Record<string, unknown> | null | undefined)?.[result.slice('data.'.length)],
      spec.shape,
    );
  }

  /** Stores the token of a completed sign-in; another account's cached data goes first. */
  private takeSession(spec: RouteSpec, args: readonly unknown[], data: unknown): void {
    const answer = (data ?? {}) as SessionAnswer & { user?: { email?: unknown } };
    const named = buildRequest(spec, args).body ?? {};
    const entered = typeof named.email === 'string' ? named.email : this.pendingSignInEmail;
    if (typeof answer.token !== 'string') {
      if (answer.mfaRequired && answer.challengeToken) this.pendingSignInEmail = entered;
      return;
    }
    const email = typeof answer.user?.email === 'string' ? answer.user.email : entered;
    this.pendingSignInEmail = null;
    const cachedEmail = this.cachedMe()?.user?.email;
    const sameAccount =
      typeof cachedEmail === 'string' &&
      typeof email === 'string' &&
      cachedEmail.toLowerCase() === email.toLowerCase();
    if (!sameAccount) this.forgetAccountData();
    this.tokens.set(answer.token);
  }

  /** Removes the cached answers, queued writes and other data of the account that used this device before. */
  private forgetAccountData(): void {
    this.cache.forgetAll();
    void this.queue?.clear();
    for (const listener of [...this.sessionListeners]) {
      try {
        listener.accountChanged?.();
      } catch {
        // One service's failure does not keep the others' data.
      }
    }
  }

  /** Registers a service's part in sign-outs and account changes; gives the function that removes it. */
  listenToSession(listener: SessionListener): () => void {
    this.sessionListeners.add(listener);
    return () => {
      this.sessionListeners.delete(listener);
    };
  }

  /**
   * Lets every listener finish what must go out under the session before it ends (its failures are
   * ignored). A request made by a listener that meets a 401 of its own does not start this again.
   */
  private async beforeSessionEnds(): Promise<void> {
    if (this.sessionEnding) return;
    this.sessionEnding = true;
    try {
      await Promise.all(
        [...this.sessionListeners].map((listener) =>
          (async () => listener.beforeSessionEnds?.())().catch(() => undefined),
        ),
      );
    } finally {
      this.sessionEnding = false;
    }
  }

  private endSession(): void {
    this.tokens.set(null);
    this.clearDevice?.();
  }

  /** Ends the session with the route's request; the token and the device's keys go whatever it answers. */
  private async signOutWith(spec: RouteSpec): Promise<void> {
    await this.beforeSessionEnds();
    try {
      await this.callRoute(spec, []);
    } finally {
      this.endSession();
    }
  }

  signOut(): Promise<void> {
    return this.signOutWith(ROUTES.signOut);
  }

  signOutEverywhere(): Promise<void> {
    return this.signOutWith(ROUTES.signOutEverywhere);
  }

  /**
   * The account's session ends with the deletion, so what must go out under it goes first; a
   * refused deletion (a wrong password) leaves the user signed in.
   */
  async deleteAccount(password: string): Promise<MessageAnswer> {
    await this.beforeSessionEnds();
    const data = await this.callRoute(ROUTES.deleteAccount, [password]);
    this.endSession();
    return data;
  }

  async me(): Promise<Me> {
    const data = await this.callRoute(ROUTES.me, []);
    this.cache.write('me', data);
    return data;
  }

  cachedMe(): Me | null {
    return this.cache.read<Me>('me')?.value ?? null;
  }

  async markTutorialSeen(): Promise<void> {
    const cached = this.cachedMe();
    if (cached) this.cache.write('me', { ...cached, user: { ...cached.user, tutorialSeen: true } });
    await this.callRoute(ROUTES.markTutorialSeen, []);
  }

  cachedBoard(): BoardResult | null {
    const board = this.cache.read<JobListItem[]>('board');
    if (!board) return null;
    const work = this.cache.read<WorkChoicesSummary | null>('board.work');
    const result: BoardResult = { data: board.value, ageMs: this.cache.freshness(board).ageMs, stale: true };
    if (work) result.workChoices = work.value;
    return result;
  }

  async refreshBoard(options: { all?: boolean } = {}): Promise<BoardResult> {
    const { method, path } = buildRequest(ROUTES.refreshBoard, [options]);
    const envelope = (await this.send(method, path)) as Partial<DataEnvelope<JobListItem[]>> | undefined;
    const data = checkedShape(envelope?.data, ROUTES.refreshBoard.shape) as JobListItem[];
    const workChoices = readWorkChoicesSummary(envelope?.workChoices);
    if (options.all !== true) {
      this.cache.write('board', data);
      if (workChoices !== undefined) this.cache.write('board.work', workChoices);
      else this.cache.forget('board.work');
    }
    const result: BoardResult = { data, ageMs: null, stale: false };
    if (workChoices !== undefined) result.workChoices = workChoices;
    return result;
  }

  cachedMine(): CachedResult<JobListItem[]> | null {
    return this.cachedResult<JobListItem[]>('mine');
  }

  async refreshMine(): Promise<CachedResult<JobListItem[]>> {
    const data = await this.callRoute(ROUTES.refreshMine, []);
    this.cache.write('mine', data);
    return { data, ageMs: null, stale: false };
  }

  cachedJob(jobId: string): CachedResult<Job> | null {
    return this.cachedResult<Job>(`job.${jobId}`);
  }

  async refreshJob(jobId: string): Promise<CachedResult<Job>> {
    const data = await this.callRoute(ROUTES.refreshJob, [jobId]);
    this.cache.write(`job.${jobId}`, data);
    return { data, ageMs: null, stale: false };
  }

  private cachedResult<T>(name: string): CachedResult<T> | null {
    const record = this.cache.read<T>(name);
    return record ? { data: record.value, ageMs: this.cache.freshness(record).ageMs, stale: true } : null;
  }

  /** Sets the expected arrival, or clears it with null. */
  async setEta(jobId: string, eta: Date | string | null): Promise<void> {
    if (eta === null) {
      await this.callRoute(STEP_ROUTES.clearEta, [jobId]);
      return;
    }
    await this.callRoute(ROUTES.setEta, [jobId, eta instanceof Date ? eta.toISOString() : eta]);
  }

  /**
   * Sends a chat message; offline, it waits in the queue and resolves to delivered false with the
   * id of the queued write.
   */
  async sendMessage(jobId: string, text: string): Promise<{ delivered: boolean; writeId?: string }> {
    const id = newWriteId();
    const { method, path, body } = buildRequest(ROUTES.sendMessage, [jobId, text]);
    try {
      await this.request(method, path, body, id);
      return { delivered: true };
    } catch (error) {
      if (!(error instanceof ApiError) || error.code !== 'offline' || !this.queue) throw error;
      await this.queue.enqueue({ id, kind: 'message', method, path, body });
      return { delivered: false, writeId: id };
    }
  }

  /** The messages about one job that still wait in the offline queue, oldest first. */
  async queuedMessages(jobId: string): Promise<QueuedMessage[]> {
    if (!this.queue) return [];
    const { path } = buildRequest(ROUTES.sendMessage, [jobId, '']);
    return (await this.queue.pending())
      .filter((write) => write.kind === 'message' && write.path === path)
      .map((write) => ({ writeId: write.id, text: messageText(write.body), queuedAt: write.queuedAt }));
  }

  /** Shows a message being sent in the cached job at once; no request. */
  appendPendingMessage(jobId: string, text: string, senderName: string): void {
    const record = this.cache.read<Job>(`job.${jobId}`);
    if (!record || typeof record.value !== 'object' || record.value === null) return;
    const job = record.value;
    const messages = Array.isArray(job.messages) ? job.messages : [];
    const pending: ChatMessage = {
      id: `pending-${newWriteId()}`,
      senderRole: 'YOU',
      senderName,
      body: text,
      at: new Date().toISOString(),
      pending: true,
    };
    this.cache.write(`job.${jobId}`, { ...job, messages: [...messages, pending] });
  }

  async pendingWrites(): Promise<number> {
    return this.queue ? (await this.queue.pending()).length : 0;
  }

  /** Replays the queued writes, each with its own id as the idempotency key. */
  async flushQueue(): Promise<FlushResult | null> {
    if (!this.queue) return null;
    return this.queue.flush(async (write): Promise<SendResult> => {
      try {
        await this.request(write.method, write.path, write.body, write.id);
        return { ok: true };
      } catch (error) {
        if (error instanceof ApiError) return { ok: false, status: error.status, retryable: error.retryable };
        return { ok: false, status: 0, retryable: true };
      }
    });
  }

  /** Adds a photo: asks for an upload address, puts the file there, then confirms it. */
  async addPhoto(jobId: string, file: Blob, caption?: string | null): Promise<void> {
    // The content decides, not the name: the type sent is the one the file's bytes show.
    const type = imageTypeOf(await fileHead(file));
    if (type === null) throw new ApiError('invalid_request', NOT_A_PHOTO_TEXT, 400);
    const upload = await this.callRoute(STEP_ROUTES.requestPhotoUpload, [jobId, type, file.size, caption]);
    let response: Response;
    try {
      response = await this.fetchFn(upload.uploadUrl, {
        method: 'PUT',
        headers: { 'Content-Type': upload.contentType },
        body: file,
      });
    } catch (cause) {
      throw new ApiError('offline', 'No connection.', 0, undefined, { cause });
    }
    if (!response.ok) {
      throw new ApiError(
        'invalid_request',
        'The upload was refused. Try again, or pick a smaller photo.',
        response.status,
      );
    }
    await this.callRoute(STEP_ROUTES.confirmPhoto, [jobId, upload.photoId]);
  }
}

/** Said of a file whose content is not a JPEG, PNG or WebP picture, whatever its name. */
export const NOT_A_PHOTO_TEXT = 'That file is not a photo. Choose a JPEG, PNG or WebP picture.';

/** The human-check request from a human_check_required error's details. */
export function humanCheckRequestOf(details: unknown): HumanCheckRequest {
  const record = (typeof details === 'object' && details !== null ? details : {}) as Record<string, unknown>;
  const request: HumanCheckRequest = {
    action: typeof record.action === 'string' ? record.action : '',
    layers: (typeof record.layers === 'string' ? record.layers : '')
      .split(',')
      .filter((layer) => layer !== ''),
  };
  if (typeof record.cloudProjectNumber === 'string' && record.cloudProjectNumber !== '') {
    request.cloudProjectNumber = record.cloudProjectNumber;
  }
  return request;
}
