// The client's one way to the service: the route table's rows as methods, and the few methods that
// do more than one exchange (the cached answers, the sign-in doors, the chat queue, the photo
// upload). The exchange itself is the transport's, the session's life and the offline queue's
// writes are modules of their own beside it.
import { fileHead, imageTypeOf } from './imageType';
import type { Me } from './records/account';
import type { MessageAnswer } from './records/message';
import { checkedShape } from './answerBody';
import { isRecord } from './answerShape';
import { ApiError } from './apiError';
import {
  ROUTES,
  STEP_ROUTES,
  type Route,
  type RouteMethod,
  type RouteName,
  type RouteSpec,
} from './apiRoutes';
import { readWorkChoicesSummary, type BoardResult } from './boardResult';
import { buildRequest } from './buildRequest';
import { OfflineWrites, type QueuedMessage } from './offlineWrites';
import type { Job, JobListItem, WorkChoicesSummary } from './records/job';
import { SessionLife, type SessionListener } from './sessionLife';
import { sessionMark } from './sessionMark';
import {
  pageFetch,
  Transport,
  type FetchFn,
  type ProveHuman,
  type RequestArgs,
  type SendArgs,
} from './transport';
import type { FlushResult, OfflineQueue } from '../stores/offlineQueue';
import type { CachedResult, ResponseCache } from '../stores/responseCache';
import type { TokenStore } from '../stores/tokenStore';

export { readWorkChoicesSummary, type BoardResult } from './boardResult';
export type { SessionListener } from './sessionLife';
export { humanCheckRequestOf, pageFetch } from './transport';
export type { FetchFn, ProveHuman } from './transport';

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

/** What a client is made of: where the service is, the stores it keeps, and the optional parts. */
export interface ApiClientOptions {
  baseUrl: string;
  tokens: TokenStore;
  cache: ResponseCache;
  /** The page's own fetch when left out. */
  fetchFn?: FetchFn;
  /** Where writes made offline wait to be sent. */
  queue?: OfflineQueue | null;
  /** Wipes what the device keeps when the session ends. */
  clearDevice?: (() => void) | null;
  /** Answers the service's human check. */
  proveHuman?: ProveHuman | null;
}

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
  private readonly transport: Transport;
  private readonly session: SessionLife;
  private readonly writes: OfflineWrites;

  constructor(options: ApiClientOptions) {
    const { baseUrl, tokens, cache } = options;
    this.baseUrl = baseUrl;
    this.tokens = tokens;
    this.cache = cache;
    this.fetchFn = options.fetchFn ?? pageFetch;
    this.queue = options.queue ?? null;
    this.clearDevice = options.clearDevice ?? null;
    this.proveHuman = options.proveHuman ?? null;
    this.transport = new Transport({
      baseUrl,
      tokens,
      fetchFn: this.fetchFn,
      proveHuman: this.proveHuman,
      sessionRefused: () => this.session.refused(),
    });
    this.session = new SessionLife({
      tokens,
      cache,
      queue: this.queue,
      clearDevice: this.clearDevice,
      callRoute: (spec, args) => this.callRoute(spec, args),
    });
    this.writes = new OfflineWrites({
      queue: this.queue,
      cache,
      request: (...args) => this.request(...args),
      mark: () => sessionMark(tokens),
    });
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
    return this.transport.siteOrigin;
  }

  /** One exchange with the service; resolves to the parsed envelope, or undefined without a body. */
  send(...args: SendArgs): Promise<unknown> {
    return this.transport.send(...args);
  }

  /** `send` without a proof; resolves to the envelope's data. */
  request(...args: RequestArgs): Promise<unknown> {
    return this.transport.request(...args);
  }

  /** One exchange of a row; the answer has the type the row names. */
  private async callRoute<A extends unknown[], R>(spec: Route<A, R>, args: readonly unknown[]): Promise<R>;
  private async callRoute(spec: RouteSpec, args: readonly unknown[]): Promise<unknown> {
    const { method, path, body } = buildRequest(spec, args);
    try {
      const result = spec.result ?? 'data';
      if (result === 'envelope') return checkedShape(await this.send(method, path, body), spec.shape);
      const data = await this.request(method, path, body);
      if (spec.signsIn) this.session.take(data, body);
      if (result === 'nothing') return undefined;
      const member =
        result === 'data' ? data : isRecord(data) ? data[result.slice('data.'.length)] : undefined;
      return checkedShape(member, spec.shape);
    } catch (error) {
      // An answer of the wrong shape is a failure too.
      if (spec.nullOn === 'failure') return null;
      if (spec.nullOn === 404 && error instanceof ApiError && error.status === 404) return null;
      throw error;
    }
  }

  /** Registers a service's part in sign-outs and account changes; gives the function that removes it. */
  listenToSession(listener: SessionListener): () => void {
    return this.session.listen(listener);
  }

  signOut(): Promise<void> {
    return this.session.signOutWith(ROUTES.signOut);
  }

  signOutEverywhere(): Promise<void> {
    return this.session.signOutWith(ROUTES.signOutEverywhere);
  }

  deleteAccount(password: string): Promise<MessageAnswer> {
    return this.session.deleteAccount(password);
  }

  async me(): Promise<Me> {
    return this.readIntoCache('me', () => this.callRoute(ROUTES.me, []));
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
    const current = sessionMark(this.tokens);
    const { data, workChoices: givenChoices } = await this.callRoute(ROUTES.refreshBoard, [options]);
    const workChoices = readWorkChoicesSummary(givenChoices);
    if (options.all !== true && current()) {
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
    const data = await this.readIntoCache('mine', () => this.callRoute(ROUTES.refreshMine, []));
    return { data, ageMs: null, stale: false };
  }

  cachedJob(jobId: string): CachedResult<Job> | null {
    return this.cachedResult<Job>(`job.${jobId}`);
  }

  async refreshJob(jobId: string): Promise<CachedResult<Job>> {
    const data = await this.readIntoCache(`job.${jobId}`, () => this.callRoute(ROUTES.refreshJob, [jobId]));
    return { data, ageMs: null, stale: false };
  }

  /** Reads an answer and caches it under the name, unless the session it was read under has ended. */
  private async readIntoCache<T>(name: string, read: () => Promise<T>): Promise<T> {
    const current = sessionMark(this.tokens);
    const data = await read();
    if (current()) this.cache.write(name, data);
    return data;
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

  /** Sends a chat message, or queues it when no answer comes (see offlineWrites.ts). */
  sendMessage(jobId: string, text: string): Promise<{ delivered: boolean; writeId?: string }> {
    return this.writes.sendMessage(jobId, text);
  }

  queuedMessages(jobId: string): Promise<QueuedMessage[]> {
    return this.writes.queuedMessages(jobId);
  }

  appendPendingMessage(jobId: string, text: string, senderName: string): void {
    this.writes.appendPendingMessage(jobId, text, senderName);
  }

  pendingWrites(): Promise<number> {
    return this.writes.pendingWrites();
  }

  flushQueue(): Promise<FlushResult | null> {
    return this.writes.flush();
  }

  /** Adds a photo: asks for an upload address, puts the file there, then confirms it. */
  async addPhoto(jobId: string, file: Blob, caption?: string | null): Promise<void> {
    // The content decides, not the name: the type sent is the one the file's bytes show.
    const type = imageTypeOf(await fileHead(file));
    if (type === null) throw new ApiError('invalid_request', NOT_A_PHOTO_TEXT, 400);
    const upload = await this.callRoute(STEP_ROUTES.requestPhotoUpload, [jobId, type, file.size, caption]);
    const response = await this.transport.upload(upload.uploadUrl, file, upload.contentType);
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
