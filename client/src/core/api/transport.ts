// One exchange with the service: the client's headers and the bearer token on the request, a human
// proof obtained and the request sent again when the service asks for one, every exchange within
// its time limit (requestLimits.ts), and every failure turned into one ApiError.
import { answerText } from './answerBody';
import { ApiError, noAnswerCame, type ApiErrorCode } from './apiError';
import { RepeatedAnswers } from './repeatedAnswers';
import { writeIdentity, WriteKeys } from './writeKeys';
import { noAnswer, REQUEST_LIMITS_MS, serviceLimitMs } from './requestLimits';
import { APP_VERSION } from '../deployment';
import { currentPlatform, PLATFORM_HEADER_VALUE } from '../device/platform';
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

/** What one exchange with the service is made of. */
export type RequestArgs = [method: string, path: string, body?: unknown, idempotencyKey?: string | null];
/** The same with a proof of being human, and how many proofs were asked for before this one. */
export type SendArgs = [...RequestArgs, humanProof?: string | null, attempt?: number];

const MAX_HUMAN_PROOFS = 2;

export interface TransportParts {
  baseUrl: string;
  tokens: TokenStore;
  fetchFn: FetchFn;
  proveHuman: ProveHuman | null;
  /** A 401 refused the session the request went out with; called while its token is still stored. */
  sessionRefused: () => void;
}

/** The answer of one exchange, read within its limit. */
interface Answer {
  status: number;
  parsed: unknown;
}

function noConnection(cause: unknown): ApiError {
  return new ApiError('offline', 'No connection.', 0, undefined, { cause });
}

/**
 * Runs `work` with a signal that aborts once `limitMs` has passed; by then the call has failed as
 * no answer to a request by `method`, whether or not the work heeds the signal.
 */
export async function withinLimit<T>(
  limitMs: number,
  method: string,
  work: (signal: AbortSignal) => Promise<T>,
): Promise<T> {
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expired = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      reject(noAnswer(method));
      controller.abort();
    }, limitMs);
  });
  try {
    return await Promise.race([work(controller.signal), expired]);
  } finally {
    clearTimeout(timer);
  }
}

export class Transport {
  /** The latest answers read, so that a poll bringing the same text again parses nothing. */
  private readonly reads = new RepeatedAnswers();
  /** The keys of writes that got no answer, sent again with a retry. */
  private readonly writeKeys = new WriteKeys();

  constructor(private readonly parts: TransportParts) {}

  get siteOrigin(): string {
    return new URL(this.parts.baseUrl).origin;
  }

  /** One exchange with the service; resolves to the parsed envelope, or undefined without a body. */
  async send(...[method, path, body, givenKey, humanProof, attempt = 0]: SendArgs): Promise<unknown> {
    const { tokens, proveHuman } = this.parts;
    const token = tokens.get();
    const hasBody = body !== undefined && body !== null;
    const bodyText = hasBody ? JSON.stringify(body) : undefined;
    // Every write carries a key; one sent again after no answer carries the key it went with.
    const write = method.toUpperCase() === 'GET' ? null : writeIdentity(token, method, path, bodyText);
    const idempotencyKey = givenKey || (write === null ? null : this.writeKeys.keyFor(write));
    const headers: Record<string, string> = {
      'X-Client-Platform': PLATFORM_HEADER_VALUE[currentPlatform()],
      'X-Client-Version': APP_VERSION,
    };
    if (hasBody) headers['Content-Type'] = 'application/json';
    if (token !== null) headers.Authorization = `Bearer ${token}`;
    if (idempotencyKey) headers['Idempotency-Key'] = idempotencyKey;
    if (humanProof) headers['X-Human-Proof'] = humanProof;

    this.reads.within(token);
    let answer: Answer;
    try {
      answer = await this.exchange(method, path, { method, headers, body: bodyText });
    } catch (error) {
      if (write !== null && idempotencyKey) this.writeKeys.ended(write, idempotencyKey, !noAnswerCame(error));
      throw error;
    }
    if (write !== null && idempotencyKey) this.writeKeys.ended(write, idempotencyKey, true);
    const { status, parsed } = answer;
    if (status === 204) return undefined;
    if (status >= 200 && status <= 299) return parsed ?? undefined;

    // A 401 ends the session it was sent with; a token stored since then is a new session.
    if (status === 401 && token !== null && tokens.get() === token) this.parts.sessionRefused();
    const error = (parsed as Partial<ErrorEnvelope> | null)?.error;
    const envelopeError = typeof error === 'object' && error !== null ? error : null;
    const code = typeof envelopeError?.code === 'string' ? envelopeError.code : null;
    if (code === 'human_check_required' && attempt < MAX_HUMAN_PROOFS && proveHuman) {
      const request = humanCheckRequestOf(envelopeError?.details);
      if (request.layers.length > 0) {
        const proof = await proveHuman(request, this.siteOrigin, bodyText ?? 'null');
        if (proof) return this.send(method, path, body, idempotencyKey, proof, attempt + 1);
      }
    }
    const message =
      typeof envelopeError?.message === 'string' ? envelopeError.message : 'Something went wrong.';
    throw new ApiError((code ?? 'internal') as ApiErrorCode, message, status, envelopeError?.details);
  }

  /** `send` without a proof; resolves to the envelope's data. */
  async request(...args: RequestArgs): Promise<unknown> {
    const envelope = await this.send(...args);
    return (envelope as Partial<DataEnvelope> | undefined)?.data;
  }

  /** Puts a file at an upload address of object storage; resolves to the storage's answer. */
  upload(url: string, file: Blob, contentType: string): Promise<Response> {
    return withinLimit(REQUEST_LIMITS_MS.upload, 'PUT', async (signal) => {
      try {
        return await this.parts.fetchFn(url, {
          method: 'PUT',
          headers: { 'Content-Type': contentType },
          body: file,
          signal,
        });
      } catch (cause) {
        throw noConnection(cause);
      }
    });
  }

  /** The request and the reading of its answer, within the method's limit. */
  private exchange(method: string, path: string, init: RequestInit): Promise<Answer> {
    return withinLimit(serviceLimitMs(method), method, async (signal) => {
      let response: Response;
      try {
        response = await this.parts.fetchFn(this.parts.baseUrl + path, { ...init, signal });
      } catch (cause) {
        throw noConnection(cause);
      }
      if (response.status === 204) return { status: 204, parsed: undefined };
      let parsed: unknown;
      try {
        const text = await answerText(response);
        // Only a read's success is the same answer again when its text is.
        parsed = method === 'GET' && response.ok ? this.reads.parse(path, text) : JSON.parse(text);
      } catch (error) {
        if (error instanceof ApiError) throw error;
        // An answer cut off on its way is a lost connection; one that is not JSON reads as none.
        if (!(error instanceof SyntaxError)) throw noConnection(error);
        parsed = null;
      }
      return { status: response.status, parsed };
    });
  }
}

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
