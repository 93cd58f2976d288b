// A plain HTTP call to a running fake service, for its tests and the browser flows: the status,
// the parsed body and the headers of the answer; and the seeded accounts they sign in as.
import { SEED_PASSWORD } from '../state/seed';
import type { FakeService } from '../http/server';

/** The seeded accounts' e-mails (seed.ts); each signs in with SEED_PASSWORD. */
export const MECHANIC = 'mia.mechanic@quorvel.test';
export const OTHER_MECHANIC = 'max.mechanic@quorvel.test';
export const OPERATOR = 'omar.operator@quorvel.test';
/** An operator with two-step sign-in on and no card on file. */
export const TWO_STEP_OPERATOR = 'tess.twostep@quorvel.test';
export const ADMIN = 'ada.admin@quorvel.test';
export const OWNER = 'owen.owner@quorvel.test';
export const DEVELOPER = 'dev.developer@quorvel.test';

export interface CallOptions {
  token?: string;
  body?: unknown;
  headers?: Record<string, string>;
}

export async function callService(
  service: FakeService,
  method: string,
  path: string,
  options: CallOptions = {},
) {
  const headers: Record<string, string> = { ...options.headers };
  if (options.token) headers.Authorization = `Bearer ${options.token}`;
  if (options.body !== undefined) headers['Content-Type'] = 'application/json';
  const response = await fetch(service.origin + path, {
    method,
    headers,
    body: options.body === undefined ? undefined : JSON.stringify(options.body),
  });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null, headers: response.headers };
}

/** Signs the seeded two-step operator in with the code of her authenticator; gives the token. */
export async function signInTwoStepOperator(service: FakeService): Promise<string> {
  const code = await callService(service, 'POST', '/api/v1/auth/session', {
    body: { email: TWO_STEP_OPERATOR, password: SEED_PASSWORD, deviceLabel: 'Test' },
  });
  const session = await callService(service, 'POST', '/api/v1/auth/session/mfa', {
    body: { challengeToken: code.body.data.challengeToken, code: '123456', deviceLabel: 'Test' },
  });
  return session.body.data.token;
}

/** Signs a seeded account without two-step sign-in in straight against the service; gives the token. */
export async function signInToService(
  service: FakeService,
  email: string,
  deviceLabel = 'test',
): Promise<string> {
  const answer = await callService(service, 'POST', '/api/v1/auth/session', {
    body: { email, password: SEED_PASSWORD, deviceLabel },
  });
  const token: unknown = answer.body?.data?.token;
  if (typeof token !== 'string') throw new Error(`${email} got no session: ${answer.status}`);
  return token;
}
