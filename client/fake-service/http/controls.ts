// What tests make the service do besides its own rules: answer with a failure, or lose the
// connection, instead of doing the work; demand a human check before a request; and the same over
// HTTP under /__control/ for tests in other processes.
import type { IncomingMessage } from 'node:http';
import { data, HttpError, noContent, type Answer } from '../wire/envelope';
import { isJobStatus } from '../state/jobLifecycle';
import type { JobStatus } from '../../src/core/api/records/job';
import type { FirstCallOfferRequest } from '../state/firstCalls';
import type { SeedState } from '../state/seed';
import type { ReleaseRecord } from '../state/model';

/** A failure the service answers with instead of doing the work. */
export interface FailureRule {
  method?: string;
  /** Path under /api/v1 (or the updates path), exact or as a pattern. */
  path: string | RegExp;
  /**
   * "drop" closes the connection without an answer, as a lost network does; "hang" keeps it open
   * and never answers (until the controls are reset, which drops it).
   */
  status: number | 'drop' | 'hang';
  code?: string;
  message?: string;
  details?: unknown;
  /** How many requests it answers; unlimited when absent. */
  times?: number;
  /**
   * Holds the request back until the next request to the same method and address has been
   * answered, and only then answers it with the failure: an earlier write failing after a later
   * one went through.
   */
  afterNext?: boolean;
}

export interface HumanCheckRule {
  method?: string;
  path: string | RegExp;
  action: string;
  layers?: string;
  /** The proof the check accepts (the header "X-Human-Proof"). */
  proof: string;
}

/** The service's side of the controls, as the server offers them. */
export interface Controllable {
  reset(): void;
  failWith(rule: FailureRule): void;
  requireHumanCheck(rule: HumanCheckRule): void;
  setRelease(release: ReleaseRecord | null): void;
  addAlert(alert: SeedState['alerts'][number]): void;
  moveJob(jobId: string, status: JobStatus, mechanicEmail?: string): void;
  offerFirstCall(request: FirstCallOfferRequest): string;
  readonly requests: unknown[];
}

/** The failure a rule answers with: a lost connection, or the error it names. */
function answerWith(failure: FailureRule): 'drop' {
  if (failure.status === 'drop' || failure.status === 'hang') return 'drop';
  throw new HttpError(
    failure.status,
    failure.code ?? 'internal',
    failure.message ?? 'Injected failure.',
    failure.details,
  );
}

function matches(rule: { method?: string; path: string | RegExp }, method: string, path: string): boolean {
  if (rule.method && rule.method.toUpperCase() !== method) return false;
  return typeof rule.path === 'string' ? rule.path === path : rule.path.test(path);
}

interface HeldRequest {
  method: string;
  path: string;
  release: () => void;
}

export class TestControls {
  private failures: FailureRule[] = [];
  private humanChecks: HumanCheckRule[] = [];
  private held: HeldRequest[] = [];
  /** Requests that get no answer, dropped at the reset. */
  private hanging: (() => void)[] = [];

  reset(): void {
    this.failures = [];
    this.humanChecks = [];
    for (const request of this.held) request.release();
    this.held = [];
    for (const drop of this.hanging) drop();
    this.hanging = [];
  }

  /** A request to this method and address has been answered: the ones held for it fail now. */
  answered(method: string, apiPath: string): void {
    const due = this.held.filter((h) => h.method === method && h.path === apiPath);
    this.held = this.held.filter((h) => !due.includes(h));
    for (const request of due) request.release();
  }

  failWith(rule: FailureRule): void {
    this.failures.push({ ...rule });
  }

  requireHumanCheck(rule: HumanCheckRule): void {
    this.humanChecks.push(rule);
  }

  /**
   * Before a request reaches its route: "drop" when a failure rule loses the connection; throws
   * the failure a rule asks for, or the human check a rule demands without its proof.
   */
  intercept(
    method: string,
    apiPath: string,
    headers: IncomingMessage['headers'],
  ): 'drop' | Promise<'drop'> | null {
    const failure = this.failures.find((rule) => matches(rule, method, apiPath));
    if (failure) {
      if (failure.times !== undefined && --failure.times <= 0)
        this.failures.splice(this.failures.indexOf(failure), 1);
      if (failure.status === 'hang')
        return new Promise<'drop'>((drop) => this.hanging.push(() => drop('drop')));
      if (failure.afterNext) {
        return new Promise<void>((release) => this.held.push({ method, path: apiPath, release })).then(() =>
          answerWith(failure),
        );
      }
      return answerWith(failure);
    }
    const check = this.humanChecks.find((rule) => matches(rule, method, apiPath));
    if (check && headers['x-human-proof'] !== check.proof) {
      throw new HttpError(403, 'human_check_required', 'Please confirm you are a person.', {
        action: check.action,
        layers: check.layers ?? 'turnstile',
      });
    }
    return null;
  }
}

/** Answers /__control/{action}. */
export function controlAnswer(service: Controllable, method: string, action: string, body: unknown): Answer {
  const input = (body ?? {}) as Record<string, unknown>;
  const pattern = (value: unknown) =>
    typeof value === 'string' && value.startsWith('^') ? new RegExp(value) : String(value);
  if (method === 'POST' && action === 'reset') service.reset();
  else if (method === 'GET' && action === 'requests') return data(service.requests);
  else if (method === 'POST' && action === 'fail')
    service.failWith({ ...(input as unknown as FailureRule), path: pattern(input.path) });
  else if (method === 'POST' && action === 'human-check')
    service.requireHumanCheck({ ...(input as unknown as HumanCheckRule), path: pattern(input.path) });
  else if (method === 'POST' && action === 'release')
    service.setRelease((body as ReleaseRecord | null) ?? null);
  else if (method === 'POST' && action === 'alerts')
    service.addAlert(input as unknown as SeedState['alerts'][number]);
  else if (method === 'POST' && action === 'job-status') {
    if (!isJobStatus(input.status)) throw new HttpError(400, 'invalid_request', 'Not a status.');
    service.moveJob(
      String(input.jobId),
      input.status,
      typeof input.mechanic === 'string' ? input.mechanic : undefined,
    );
  } else if (method === 'POST' && action === 'first-call')
    return data({ id: service.offerFirstCall(input as unknown as FirstCallOfferRequest) }, {}, 201);
  else throw new HttpError(404, 'not_found', 'No such control.');
  return noContent;
}
