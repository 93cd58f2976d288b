// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ApiClient } from '../../src/core/api/apiClient';
import { OfflineQueue, localQueueStore } from '../../src/core/stores/offlineQueue';
import { ResponseCache } from '../../src/core/stores/responseCache';
import { TokenStore } from '../../src/core/stores/tokenStore';
import { wipeDevice } from '../../src/core/stores/wipeDevice';
import { FakeStorage } from '../../test/fakeStorage';
import { SEED_PASSWORD } from '../state/seed';
import { KEPT_REQUESTS, SHELL_ORIGIN, startFakeService } from './server';
import {
  ADMIN,
  type CallOptions,
  callService,
  DEVELOPER,
  MECHANIC,
  OPERATOR,
  OWNER,
  TWO_STEP_OPERATOR,
} from '../testing/testCalls';
import { JOB_FORM } from '../testing/jobForm';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');

const service = serviceForTests({ now: () => NOW, origins: ['http://127.0.0.1:5555'], control: true });

const call = (method: string, path: string, options?: CallOptions) =>
  callService(service, method, path, options);

function client() {
  const storage = new FakeStorage();
  const api = new ApiClient({
    baseUrl: service.apiBaseUrl,
    tokens: new TokenStore(storage),
    cache: new ResponseCache(storage),
    queue: new OfflineQueue(localQueueStore(storage)),
    clearDevice: () => wipeDevice(storage),
  });
  return { api, storage };
}

describe('the fake service', () => {
  it.each([
    ['no token', undefined, 401, 'unauthorized'],
    ['an unknown token', 'nope', 401, 'unauthorized'],
  ])('answers %s with the error envelope', async (_name, token, status, code) => {
    const answer = await call('GET', '/api/v1/me', { token });
    expect(answer.status).toBe(status);
    expect(answer.body.error).toMatchObject({ code });
    expect(typeof answer.body.error.message).toBe('string');
  });

  it.each([
    ['a body that is not an object', [1], 400],
    ['a missing member', { email: MECHANIC, password: SEED_PASSWORD }, 400],
    ['a wrong password', { email: MECHANIC, password: 'x', deviceLabel: 'L' }, 401],
    ['an unknown account', { email: 'who@x.test', password: SEED_PASSWORD, deviceLabel: 'L' }, 401],
  ])('refuses a sign-in with %s', async (_name, body, status) => {
    expect((await call('POST', '/api/v1/auth/session', { body })).status).toBe(status);
  });

  it('limits failed sign-ins: the sixth within a minute is answered 429, a minute later it may try again', async () => {
    let now = NOW.getTime();
    const limited = await startFakeService({ port: 0, now: () => new Date(now) });
    try {
      const signIn = (password: string) =>
        fetch(`${limited.apiBaseUrl}/auth/session`, {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify({ email: MECHANIC, password, deviceLabel: 'L' }),
        }).then((r) => r.status);
      for (let i = 0; i < 5; i++) expect(await signIn('wrong')).toBe(401);
      expect(await signIn(SEED_PASSWORD)).toBe(429);
      now += 60_000;
      expect(await signIn(SEED_PASSWORD)).toBe(200);
    } finally {
      await limited.stop();
    }
  });

  it('refuses a body that is not JSON, an unknown path and a wrong method', async () => {
    const notJson = await fetch(`${service.apiBaseUrl}/auth/session`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: '{',
    });
    expect(notJson.status).toBe(400);
    expect((await call('GET', '/api/v1/nowhere')).status).toBe(404);
    expect((await call('PUT', '/api/v1/me', { body: {} })).status).toBe(405);
  });

  it('allows the shell origin and the configured page origin, and no other', async () => {
    for (const origin of [SHELL_ORIGIN, 'http://127.0.0.1:5555']) {
      const answer = await call('OPTIONS', '/api/v1/me', { headers: { Origin: origin } });
      expect(answer.status).toBe(204);
      expect(answer.headers.get('access-control-allow-origin')).toBe(origin);
      expect(answer.headers.get('access-control-allow-headers')).toContain('Idempotency-Key');
    }
    const other = await call('GET', '/api/v1/me', { headers: { Origin: 'http://evil.test' } });
    expect(other.headers.get('access-control-allow-origin')).toBeNull();
  });

  it('gives each role its account, and the board only to mechanics', async () => {
    for (const [email, role] of [
      [MECHANIC, 'MECHANIC'],
      [OPERATOR, 'OPERATOR'],
      [ADMIN, 'ADMIN'],
      [OWNER, 'OWNER'],
      [DEVELOPER, 'DEVELOPER'],
    ]) {
      const token = service.sessionFor(email);
      expect((await call('GET', '/api/v1/me', { token })).body.data.user.role).toBe(role);
      expect((await call('GET', '/api/v1/jobs', { token })).status).toBe(role === 'MECHANIC' ? 200 : 403);
    }
  });

  it('answers the update endpoint with 204 until a newer release is set', async () => {
    const path = '/api/updates/windows?version=0.3.8&target=darwin&arch=x86_64';
    expect((await call('GET', path)).status).toBe(204);
    service.setRelease({ version: '0.3.8', url: 'u', signature: 's' });
    expect((await call('GET', path)).status).toBe(204);
    service.setRelease({ version: '0.3.10', url: 'u', signature: 's' });
    expect(await call('GET', path)).toMatchObject({ status: 200, body: { version: '0.3.10' } });
    expect((await call('GET', '/api/updates/windows?version=0.3.8')).status).toBe(400);
  });

  it('takes test controls from another process', async () => {
    expect(
      (await call('POST', '/__control/fail', { body: { path: '/me', status: 503, times: 1 } })).status,
    ).toBe(204);
    const token = service.sessionFor(MECHANIC);
    expect((await call('GET', '/api/v1/me', { token })).status).toBe(503);
    expect((await call('GET', '/api/v1/me', { token })).status).toBe(200);
    const recorded = await call('GET', '/__control/requests');
    expect(recorded.body.data.map((r: { status: number }) => r.status)).toEqual([503, 200]);
  });

  it('remembers only the latest requests it answered, oldest first', async () => {
    for (let i = 0; i < KEPT_REQUESTS + 3; i += 1) await call('GET', `/api/v1/nothing-${i}`);
    expect(service.requests).toHaveLength(KEPT_REQUESTS);
    expect(service.requests[0]!.path).toBe('/api/v1/nothing-3');
    expect(service.requests.at(-1)!.path).toBe(`/api/v1/nothing-${KEPT_REQUESTS + 2}`);
    // A thousand requests, on a machine that may be slow.
  }, 60_000);
});

describe('the client against the fake service', () => {
  it('signs in, reads the account and the board, and signs out', async () => {
    const { api, storage } = client();
    await api.signIn(MECHANIC, SEED_PASSWORD, 'Quorvel on Windows');
    expect(api.signedIn).toBe(true);
    expect((await api.me()).user.email).toBe(MECHANIC);
    const board = await api.refreshBoard();
    expect(board.data.map((j) => j.id)).toEqual([
      'job-aog-kapa',
      'job-24h-kapa',
      'job-24h-kbjc',
      'job-plan-kfnl',
      'job-aog-kcos',
    ]);
    expect(board.workChoices).toEqual({ applied: true, summary: 'Every kind of work' });
    expect((await api.refreshBoard({ all: true })).data).toHaveLength(6);
    const request = service.requests.find((r) => r.path === '/api/v1/me')!;
    expect(request.headers).toMatchObject({ 'x-client-platform': 'web', 'x-client-version': '0.3.8' });
    await api.signOut();
    expect(api.signedIn).toBe(false);
    expect([...storage.items.keys()]).toEqual([]);
  });

  it('completes a two-step sign-in', async () => {
    const { api } = client();
    const answer = await api.signIn(TWO_STEP_OPERATOR, SEED_PASSWORD, 'L');
    expect(answer.mfaRequired).toBe(true);
    await expect(api.completeMfa(answer.challengeToken!, '000000', 'L')).rejects.toMatchObject({
      status: 400,
    });
    await api.completeMfa(answer.challengeToken!, '123456', 'L');
    expect((await api.me()).user.role).toBe('OPERATOR');
  });

  it('reads alerts after a cursor, in order, and refuses them to non-mechanics', async () => {
    const { api } = client();
    await api.signIn(MECHANIC, SEED_PASSWORD, 'L');
    const first = await api.desktopAlerts(null);
    expect(first.now).toBe(NOW.toISOString());
    expect(first.alerts.map((a) => a.tail)).toEqual(['N512QV', 'N77KB']);
    expect((await api.desktopAlerts(first.alerts[0].at)).alerts.map((a) => a.tail)).toEqual(['N77KB']);
    expect((await api.desktopAlerts(first.now)).alerts).toEqual([]);
    const operator = client().api;
    await operator.signIn(OPERATOR, SEED_PASSWORD, 'L');
    await expect(operator.desktopAlerts(null)).rejects.toMatchObject({ code: 'forbidden', status: 403 });
  });

  it('a 401 from the service clears the token', async () => {
    const { api, storage } = client();
    storage.setItem('quorvel.token', 'expired');
    await expect(api.me()).rejects.toMatchObject({ status: 401, code: 'unauthorized' });
    expect(api.signedIn).toBe(false);
  });

  it('proves a person when asked and sends the request again', async () => {
    service.requireHumanCheck({ path: '/auth/session', method: 'POST', action: 'sign_in', proof: 'ts:ok' });
    const storage = new FakeStorage();
    const asked: string[] = [];
    const api = new ApiClient({
      baseUrl: service.apiBaseUrl,
      tokens: new TokenStore(storage),
      cache: new ResponseCache(storage),
      proveHuman: async (request) => {
        asked.push(`${request.action}:${request.layers.join('|')}`);
        return 'ts:ok';
      },
    });
    await api.signIn(MECHANIC, SEED_PASSWORD, 'L');
    expect(asked).toEqual(['sign_in:turnstile']);
    expect(api.signedIn).toBe(true);
  });

  it('queues a message while the connection is lost and replays it once, with its key', async () => {
    const { api } = client();
    await api.signIn(MECHANIC, SEED_PASSWORD, 'L');
    service.failWith({ path: '/jobs/job-matched/messages', status: 'drop', times: 1 });
    expect(await api.sendMessage('job-matched', 'Landing in ten')).toMatchObject({ delivered: false });
    expect(await api.pendingWrites()).toBe(1);
    const result = await api.flushQueue();
    expect(result?.sent).toHaveLength(1);
    // The same write sent again (a replay whose answer was lost) is not applied twice.
    const write = result!.sent[0];
    await api.request(write.method, write.path, write.body, write.id);
    const chat = await api.jobChat('job-matched');
    expect(chat.messages.map((m) => m.body)).toEqual([
      'The aircraft is at the east ramp, hangar 4.',
      'Landing in ten',
    ]);
  });

  it('posts a job from the form and refuses a form with missing fields, field by field', async () => {
    const { api } = client();
    await api.signIn(OPERATOR, SEED_PASSWORD, 'L');
    const refused = await api
      .request('POST', '/jobs', { tailNumber: 'N1', airportCode: '', urgency: 'SOON' })
      .catch((e: unknown) => e);
    expect(refused).toMatchObject({
      code: 'invalid_request',
      status: 400,
      details: {
        airportCode: 'Choose the airport.',
        issueDescription: "Say what's wrong.",
        contactName: 'Say who the mechanic should ask for.',
      },
    });
    const posted = await api.postJob({
      ...JOB_FORM,
      tailNumber: ' n42qv ',
      airportCode: 'kbjc',
      aircraftMakeModel: 'Piper PA-28-181',
      issueDescription: 'Flat tyre',
      urgency: 'WITHIN_24H',
      certifications: [],
      contactName: 'Omar Haddad',
      contactPhone: '303 555 0199',
      contactEmail: OPERATOR,
      budget: '450',
    });
    const job = (await api.refreshJob(posted.id)).data;
    expect(job).toMatchObject({
      tail: 'N42QV',
      airport: 'KBJC',
      budgetCents: 45_000,
      viewerRole: 'OPERATOR',
    });
  });

  it('answers a taken job with conflict and an unknown one with not_found', async () => {
    const { api } = client();
    await api.signIn(MECHANIC, SEED_PASSWORD, 'L');
    await api.acceptJob('job-aog-kapa');
    await expect(api.acceptJob('job-aog-kapa')).rejects.toMatchObject({ code: 'conflict', status: 409 });
    await expect(api.refreshJob('no-such-job')).rejects.toMatchObject({ code: 'not_found', status: 404 });
  });
});
