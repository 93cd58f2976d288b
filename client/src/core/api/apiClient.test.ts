import { afterEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../../test/deferred';
import {
  answersInTurn,
  dataResponse,
  errorResponse,
  fakeFetch,
  jsonResponse,
  type FakeAnswer,
  type RecordedRequest,
} from '../../../test/fakeFetch';
import { installShellGlobal, setNavigatorPlatform } from '../../../test/fakeShellGlobal';
import {
  clientFixture,
  jobFixture,
  jobListItemFixture,
  meFixture,
  pictureFile,
  TEST_BASE_URL,
} from '../../../test/fixtures';
import { ApiError } from './apiError';
import { humanCheckRequestOf, readWorkChoicesSummary, type ApiClient } from './apiClient';
import { MAX_ANSWER_BYTES } from './answerBody';

afterEach(() => vi.restoreAllMocks());

const humanCheck = (layers = 'turnstile') =>
  errorResponse(403, 'human_check_required', 'Prove you are a person.', { action: 'sign_in', layers });

describe('send', () => {
  it('sends the client headers in order, the token, the key and the proof', async () => {
    const undoShell = installShellGlobal().remove;
    const undoPlatform = setNavigatorPlatform('MacIntel');
    try {
      const { fetch, calls } = fakeFetch();
      const { api } = clientFixture(fetch, { token: 'tok-9' });
      await api.send('POST', '/x', {}, 'key-1', 'ts:proof');
      expect(calls[0].url).toBe(`${TEST_BASE_URL}/x`);
      expect(calls[0].headers).toEqual([
        ['X-Client-Platform', 'mac'],
        ['X-Client-Version', '0.3.8'],
        ['Content-Type', 'application/json'],
        ['Authorization', 'Bearer tok-9'],
        ['Idempotency-Key', 'key-1'],
        ['X-Human-Proof', 'ts:proof'],
      ]);
      expect(calls[0].body).toBe('{}');
    } finally {
      undoPlatform();
      undoShell();
    }
  });

  it('without a body, token, key or proof sends only the client headers', async () => {
    const { fetch, calls } = fakeFetch();
    const { api } = clientFixture(fetch, { token: null });
    await api.send('GET', '/x', null);
    expect(calls[0].headers).toEqual([
      ['X-Client-Platform', 'web'],
      ['X-Client-Version', '0.3.8'],
    ]);
    expect(calls[0].body).toBeUndefined();
  });

  it.each([
    ['204', new Response(null, { status: 204 }), undefined],
    ['a success body that is not JSON', new Response('<html>', { status: 200 }), undefined],
    ['an envelope', dataResponse({ a: 1 }, { workChoices: null }), { data: { a: 1 }, workChoices: null }],
  ])('resolves %s', async (_name, response, expected) => {
    const { api } = clientFixture(fakeFetch(() => response).fetch);
    expect(await api.send('GET', '/x')).toEqual(expected);
  });

  it.each<[string, () => Response | 'offline', Partial<ApiError>]>([
    [
      'no connection',
      () => 'offline',
      { code: 'offline', status: 0, detail: 'No connection.', message: 'No connection.' },
    ],
    [
      'an error envelope',
      () => errorResponse(409, 'conflict', 'Somebody else took this job.', { jobId: 'x' }),
      { code: 'conflict', status: 409, detail: 'Somebody else took this job.', details: { jobId: 'x' } },
    ],
    [
      'a failure without an envelope',
      () => new Response('Bad gateway', { status: 502 }),
      {
        code: 'internal',
        status: 502,
        detail: 'Something went wrong.',
        message: `Something went wrong. If it keeps happening, contact dispatch: Settings, Help and FAQ.`,
      },
    ],
  ])('fails with one ApiError for %s', async (_name, answer, expected) => {
    const { api } = clientFixture(fakeFetch(answer).fetch);
    const error = await api.send('GET', '/x').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject(expected);
  });

  it('keeps the thrown error as the cause of offline', async () => {
    const { api } = clientFixture(fakeFetch(() => 'offline').fetch);
    const error = (await api.send('GET', '/x').catch((e: unknown) => e)) as ApiError;
    expect(error.cause).toBeInstanceOf(TypeError);
  });

  it('a 401 removes the token, whatever its code, and nothing else', async () => {
    const { api, storage, tokens } = clientFixture(
      fakeFetch(() => errorResponse(401, 'forbidden', 'x')).fetch,
    );
    storage.setItem('quorvel.theme', 'light');
    api.cache.write('me', meFixture());
    await expect(api.me()).rejects.toMatchObject({ status: 401 });
    expect(tokens.get()).toBeNull();
    expect(api.signedIn).toBe(false);
    expect(api.cachedMe()).not.toBeNull();
    expect(storage.getItem('quorvel.theme')).toBe('light');
  });

  it('a 401 to an old session leaves the token of a newer sign-in alone', async () => {
    const answer = deferred<Response>();
    const { api, tokens } = clientFixture(fakeFetch(() => answer.promise).fetch, { token: 'old' });
    const pending = api.me().catch(() => undefined);
    await Promise.resolve();
    tokens.set('new');
    answer.resolve(errorResponse(401, 'unauthorized', 'Sign in again.'));
    await pending;
    expect(tokens.get()).toBe('new');
  });
});

describe('the human check', () => {
  it('asks for a proof and sends the same request again with it', async () => {
    const { fetch, calls } = fakeFetch(
      answersInTurn(
        () => humanCheck('turnstile,app_attest'),
        () => dataResponse({ ok: 1 }),
      ),
    );
    const proveHuman = vi.fn(async () => 'ts:token-1');
    const { api } = clientFixture(fetch, { proveHuman });
    expect(await api.request('POST', '/auth/session', { email: 'a' }, 'k')).toEqual({ ok: 1 });
    expect(proveHuman).toHaveBeenCalledWith(
      { action: 'sign_in', layers: ['turnstile', 'app_attest'] },
      'http://127.0.0.1:47801',
      '{"email":"a"}',
    );
    expect(calls).toHaveLength(2);
    expect(calls[1].body).toBe('{"email":"a"}');
    expect(calls[1].headers).toContainEqual(['X-Human-Proof', 'ts:token-1']);
    expect(calls[1].headers).toContainEqual(['Idempotency-Key', 'k']);
  });

  it('reaches the service at most three times: a third demand fails the call', async () => {
    const { fetch, calls } = fakeFetch(() => humanCheck());
    const proveHuman = vi.fn(async (..._args: unknown[]) => 'ts:again');
    const { api } = clientFixture(fetch, { proveHuman });
    await expect(api.request('GET', '/x')).rejects.toMatchObject({
      code: 'human_check_required',
      status: 403,
    });
    expect(calls).toHaveLength(3);
    expect(proveHuman).toHaveBeenCalledTimes(2);
    expect(proveHuman.mock.calls[0][2]).toBe('null');
  });

  it.each([
    ['no proof', 'turnstile', async () => null, 1],
    ['an empty layer list', ',', async () => 'ts:x', 0],
  ])('fails at once with %s', async (_name, layers, prove, asked) => {
    const proveHuman = vi.fn(prove);
    const { api } = clientFixture(fakeFetch(() => humanCheck(layers)).fetch, { proveHuman });
    await expect(api.request('GET', '/x')).rejects.toMatchObject({
      code: 'human_check_required',
      message: 'Prove you are a person.',
    });
    expect(proveHuman).toHaveBeenCalledTimes(asked);
  });

  it.each([
    [undefined, { action: '', layers: [] }],
    [
      { action: 'post_job', layers: 'play_integrity,,turnstile', cloudProjectNumber: '42' },
      { action: 'post_job', layers: ['play_integrity', 'turnstile'], cloudProjectNumber: '42' },
    ],
    [
      { layers: 'turnstile', cloudProjectNumber: '' },
      { action: '', layers: ['turnstile'] },
    ],
  ])('reads the request from %j', (details, request) => {
    expect(humanCheckRequestOf(details)).toEqual(request);
  });
});

const FEES = { HELICOPTER: 12, JET: 8, TURBOPROP: 9, PISTON_TWIN: 11, PISTON_SINGLE: 10, OTHER: 15 };

describe('results', () => {
  it.each<[string, unknown[], () => Response, unknown]>([
    ['invoice', ['j'], () => errorResponse(404, 'not_found', 'No invoice'), null],
    ['invoice', ['j'], () => dataResponse({ invoice: { totalCents: 5 } }), { totalCents: 5 }],
    ['workChoices', [], () => errorResponse(404, 'not_found'), null],
    ['lookupAircraft', ['N1'], () => errorResponse(404, 'not_found'), null],
    ['serviceFees', [], () => errorResponse(500, 'internal'), null],
    ['serviceFees', [], () => 'offline' as unknown as Response, null],
    ['serviceFees', [], () => dataResponse(FEES), FEES],
    ['serviceFees', [], () => dataResponse({ ...FEES, JET: '8' }), null],
    ['serviceFees', [], () => dataResponse({ HELICOPTER: 12 }), null],
    ['serviceFees', [], () => dataResponse(null), null],
    ['chooseMechanic', ['j', 'm', 1], () => dataResponse({ message: 'Matched.' }), 'Matched.'],
    ['blocks', [], () => dataResponse({ blocks: [{ id: 'b', name: 'Ray' }] }), [{ id: 'b', name: 'Ray' }]],
    ['acceptJob', ['j'], () => dataResponse({ message: 'Yours.' }), { message: 'Yours.' }],
    ['leaveReview', ['j', 5, ''], () => dataResponse({ id: 'r' }), undefined],
  ])('%s(%j) resolves as its row says', async (name, args, answer, expected) => {
    const { api } = clientFixture(fakeFetch(answer).fetch);
    const method = (api as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>)[name];
    expect(await method.apply(api, args)).toEqual(expected);
  });

  it.each([
    ['invoice', 500],
    ['workChoices', 403],
  ])('%s passes on failures other than 404', async (name, status) => {
    const { api } = clientFixture(fakeFetch(() => errorResponse(status, 'x', 'Nope.')).fetch);
    const method = (api as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>)[name];
    await expect(method.call(api, 'j')).rejects.toMatchObject({ status });
  });
});

describe('sessions', () => {
  it('signIn stores the token of a success and not of a two-step challenge; completeMfa stores it', async () => {
    const { fetch } = fakeFetch(
      answersInTurn(
        () => dataResponse({ mfaRequired: true, challengeToken: 'ch' }),
        () => dataResponse({ token: 'tok-mfa' }),
      ),
    );
    const { api, tokens } = clientFixture(fetch, { token: null });
    expect(await api.signIn('a@b.co', 'pw', 'L')).toEqual({ mfaRequired: true, challengeToken: 'ch' });
    expect(tokens.get()).toBeNull();
    await api.completeMfa('ch', '123456', 'L');
    expect(tokens.get()).toBe('tok-mfa');
  });

  it.each([
    ['signIn', ['mia@example.com', 'pw', 'L']],
    ['signUp', ['Mia', 'MIA@example.com', 'pw', 'L']],
    ['applyAsMechanic', [{ email: 'mia@example.com' }, 'L']],
  ])('%s by the account whose data is cached keeps it', async (name, args) => {
    const { api, queue, tokens } = clientFixture(fakeFetch(() => dataResponse({ token: 't2' })).fetch, {
      token: null,
    });
    api.cache.write('me', meFixture({ email: 'mia@example.com' }));
    await queue!.enqueue({ id: 'w', kind: 'message', method: 'POST', path: '/jobs/j/messages', body: {} });
    await (api as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>)[name].apply(api, args);
    expect(tokens.get()).toBe('t2');
    expect(api.cachedMe()).not.toBeNull();
    expect(await api.pendingWrites()).toBe(1);
  });

  it('a sign-in by another account wipes the cached answers and queued writes first, not the preferences', async () => {
    const { fetch } = fakeFetch(
      answersInTurn(
        () => dataResponse({ mfaRequired: true, challengeToken: 'ch' }),
        () => dataResponse({ token: 't3' }),
      ),
    );
    const { api, queue, storage } = clientFixture(fetch, { token: null });
    api.cache.write('me', meFixture({ email: 'mia@example.com' }));
    api.cache.write('job.j', { id: 'j' });
    storage.setItem('quorvel.theme', 'light');
    await queue!.enqueue({ id: 'w', kind: 'message', method: 'POST', path: '/jobs/j/messages', body: {} });
    await api.signIn('sam@example.com', 'pw', 'L');
    expect(api.cachedMe()).not.toBeNull();
    await api.completeMfa('ch', '1', 'L');
    expect(api.cachedMe()).toBeNull();
    expect(api.cachedJob('j')).toBeNull();
    expect(await api.pendingWrites()).toBe(0);
    expect(storage.getItem('quorvel.theme')).toBe('light');
    expect(storage.getItem('quorvel.token')).toBe('t3');
  });

  it.each([
    ['signOut', () => dataResponse(null), 'ok'],
    ['signOut', () => 'offline' as const, 'failed'],
    ['signOutEverywhere', () => errorResponse(500, 'internal'), 'failed'],
  ])(
    '%s removes the token and wipes the device, a cached answer still waiting to be stored too, then passes a failure on',
    async (name, answer, expected) => {
      const { api, storage, tokens } = clientFixture(fakeFetch(answer).fetch);
      storage.setItem('quorvel.theme', 'dark');
      storage.setItem('unrelated', '1');
      api.cache.write('board', [jobListItemFixture()]);
      const outcome = await (api as unknown as Record<string, () => Promise<void>>)[name].call(api).then(
        () => 'ok',
        () => 'failed',
      );
      expect(outcome).toBe(expected);
      expect(tokens.get()).toBeNull();
      await new Promise((done) => setTimeout(done, 0));
      expect([...storage.items.keys()]).toEqual(['unrelated']);
    },
  );

  it('deleteAccount wipes only after a success', async () => {
    const failing = clientFixture(fakeFetch(() => errorResponse(403, 'forbidden', 'Wrong password.')).fetch);
    await expect(failing.api.deleteAccount('pw')).rejects.toMatchObject({ code: 'forbidden' });
    expect(failing.tokens.get()).toBe('tok-1');
    const done = clientFixture(fakeFetch(() => dataResponse({ message: 'Closed.' })).fetch);
    expect(await done.api.deleteAccount('pw')).toEqual({ message: 'Closed.' });
    expect(done.tokens.get()).toBeNull();
  });
});

describe('what is in flight when the session ends', () => {
  /**
   * A fetch whose answers to the requests `held` picks wait until released; every other request
   * gets `otherwise` at once (an empty success unless given).
   */
  function heldAnswers(
    held: (request: RecordedRequest) => boolean,
    answer: () => FakeAnswer,
    otherwise: () => FakeAnswer = () => dataResponse(null),
  ) {
    const release = deferred();
    const { fetch, calls } = fakeFetch(async (request) => {
      if (!held(request)) return otherwise();
      await release.promise;
      return answer();
    });
    return { fetch, calls, release: release.resolve };
  }
  const isMessage = (request: RecordedRequest) => request.url.endsWith('/messages');
  const settled = () => new Promise((done) => setTimeout(done, 0));

  it.each<[string, (api: ApiClient) => Promise<unknown>, unknown]>([
    ['the account', (api) => api.me(), meFixture()],
    ['the board', (api) => api.refreshBoard(), [jobListItemFixture()]],
    ['your jobs', (api) => api.refreshMine(), [jobListItemFixture()]],
    ['a job', (api) => api.refreshJob('j'), jobFixture()],
  ])('a read of %s is cached, but not when its answer comes after the sign-out', async (_, read, data) => {
    const kept = clientFixture(fakeFetch(() => dataResponse(data)).fetch);
    await read(kept.api);
    await settled();
    expect([...kept.storage.items.keys()].filter((key) => key.startsWith('quorvel.cache.'))).not.toEqual([]);

    const { fetch, release } = heldAnswers(
      (request) => request.method === 'GET',
      () => dataResponse(data),
    );
    const { api, storage } = clientFixture(fetch);
    const reading = read(api);
    await api.signOut();
    release();
    await reading;
    await settled();
    expect([...storage.items.keys()]).toEqual([]);
  });

  it('a chat message whose send fails after the sign-out is not queued, and its failure passes on', async () => {
    const { fetch, release } = heldAnswers(isMessage, () => 'offline');
    const { api, storage } = clientFixture(fetch);
    const sending = api.sendMessage('j', 'the tail number is N512QV').catch((error: unknown) => error);
    await api.signOut();
    release();
    expect(await sending).toMatchObject({ code: 'offline' });
    await settled();
    expect([...storage.items.keys()]).toEqual([]);
    expect(await api.pendingWrites()).toBe(0);
  });

  it('a flush under way at the sign-out puts back none of the writes it holds', async () => {
    let flushing = false;
    const { fetch, release } = heldAnswers(
      (request) => flushing && isMessage(request),
      () => 'offline',
      () => (flushing ? dataResponse(null) : 'offline'),
    );
    const { api, storage } = clientFixture(fetch);
    await api.sendMessage('j', 'one');
    await api.sendMessage('j', 'two');
    expect(await api.pendingWrites()).toBe(2);
    flushing = true;
    const flush = api.flushQueue();
    await settled();
    await api.signOut();
    release();
    expect((await flush)?.retained).toHaveLength(2);
    await settled();
    expect([...storage.items.keys()]).toEqual([]);
  });
});

describe('session listeners', () => {
  const said = (calls: { method: string; url: string }[]) =>
    calls.map((c) => `${c.method} ${c.url.slice(TEST_BASE_URL.length)}`);

  it('run before a sign-out, with the token still stored, and their requests carry it', async () => {
    const { fetch, calls } = fakeFetch(() => dataResponse(null));
    const { api, tokens } = clientFixture(fetch);
    const seen: (string | null)[] = [];
    api.listenToSession({
      beforeSessionEnds: async () => {
        seen.push(tokens.get());
        await api.request('DELETE', '/jobs/j/position');
      },
    });
    await api.signOut();
    expect(seen).toEqual(['tok-1']);
    expect(said(calls)).toEqual(['DELETE /jobs/j/position', 'DELETE /auth/session']);
    expect(calls[0].headers).toContainEqual(['Authorization', 'Bearer tok-1']);
    expect(tokens.get()).toBeNull();
  });

  it('run once on a 401, also when their own request meets a 401, and a failing one stops nothing', async () => {
    const { fetch, calls } = fakeFetch(() => errorResponse(401, 'unauthorized', 'Expired.'));
    const { api, tokens } = clientFixture(fetch);
    const runs = vi.fn(async () => api.request('DELETE', '/jobs/j/position'));
    api.listenToSession({ beforeSessionEnds: runs });
    api.listenToSession({
      beforeSessionEnds: () => {
        throw new Error('broken');
      },
    });
    await expect(api.me()).rejects.toMatchObject({ status: 401 });
    expect(runs).toHaveBeenCalledTimes(1);
    expect(said(calls)).toEqual(['GET /me', 'DELETE /jobs/j/position']);
    expect(tokens.get()).toBeNull();
  });

  it('do not hold a 401 up: its error comes while their own answer is still awaited', async () => {
    const { fetch } = fakeFetch(() => errorResponse(401, 'unauthorized', 'Expired.'));
    const { api, tokens } = clientFixture(fetch);
    const never = new Promise<void>(() => {});
    api.listenToSession({ beforeSessionEnds: () => never });
    await expect(api.me()).rejects.toMatchObject({ status: 401 });
    expect(tokens.get()).toBeNull();
  });

  it('hear of another account only, and stop hearing once removed', async () => {
    const { fetch } = fakeFetch(() => dataResponse({ token: 't2' }));
    const { api } = clientFixture(fetch, { token: null });
    api.cache.write('me', meFixture({ email: 'mia@example.com' }));
    const accountChanged = vi.fn();
    const stop = api.listenToSession({ accountChanged });
    await api.signIn('mia@example.com', 'pw', 'L');
    expect(accountChanged).not.toHaveBeenCalled();
    await api.signIn('sam@example.com', 'pw', 'L');
    expect(accountChanged).toHaveBeenCalledTimes(1);
    stop();
    api.cache.write('me', meFixture({ email: 'sam@example.com' }));
    await api.signIn('ann@example.com', 'pw', 'L');
    expect(accountChanged).toHaveBeenCalledTimes(1);
  });
});

describe('the read cache', () => {
  it('me writes the account to the cache, and markTutorialSeen marks it before the request', async () => {
    const { fetch } = fakeFetch(
      answersInTurn(
        () => dataResponse(meFixture({ tutorialSeen: false })),
        () => 'offline',
      ),
    );
    const { api } = clientFixture(fetch);
    await api.me();
    expect(api.cachedMe()?.user.tutorialSeen).toBe(false);
    await expect(api.markTutorialSeen()).rejects.toMatchObject({ code: 'offline' });
    expect(api.cachedMe()?.user.tutorialSeen).toBe(true);
  });

  it('refreshBoard caches the board and its summary; with all it writes nothing', async () => {
    let now = 1_000;
    const [a, all, b] = ['a', 'all', 'b'].map((id) => jobListItemFixture({ id }));
    const { fetch } = fakeFetch(
      answersInTurn(
        () => dataResponse([a], { workChoices: { applied: true, summary: 'AOG only' } }),
        () => dataResponse([all], { workChoices: null }),
        () => dataResponse([b]),
      ),
    );
    const { api } = clientFixture(fetch, { now: () => now });
    expect(api.cachedBoard()).toBeNull();
    expect(await api.refreshBoard()).toEqual({
      data: [a],
      workChoices: { applied: true, summary: 'AOG only' },
      ageMs: null,
      stale: false,
    });
    now = 6_000;
    expect(await api.refreshBoard({ all: true })).toEqual({
      data: [all],
      workChoices: null,
      ageMs: null,
      stale: false,
    });
    expect(api.cachedBoard()).toEqual({
      data: [a],
      workChoices: { applied: true, summary: 'AOG only' },
      ageMs: 5_000,
      stale: true,
    });
    expect(await api.refreshBoard()).toEqual({ data: [b], ageMs: null, stale: false });
    expect(api.cachedBoard()).toEqual({ data: [b], ageMs: 0, stale: true });
  });

  it('refreshMine and refreshJob cache their answers for the cached readers', async () => {
    let now = 0;
    const mine = jobListItemFixture({ id: 'm' });
    const job = jobFixture({ id: 'j' });
    const { api } = clientFixture(
      fakeFetch((r) => dataResponse(r.url.endsWith('/me/jobs') ? [mine] : job)).fetch,
      {
        now: () => now,
      },
    );
    expect(await api.refreshMine()).toEqual({ data: [mine], ageMs: null, stale: false });
    expect(await api.refreshJob('j')).toEqual({ data: job, ageMs: null, stale: false });
    now = 90_000;
    expect(api.cachedMine()).toEqual({ data: [mine], ageMs: 90_000, stale: true });
    expect(api.cachedJob('j')).toEqual({ data: job, ageMs: 90_000, stale: true });
    expect(api.cachedJob('other')).toBeNull();
  });

  it('a read that brings the same text again hands back the same answer and stores only its time', async () => {
    let now = 0;
    let job = jobFixture({ id: 'j' });
    const { fetch } = fakeFetch(() => dataResponse(job));
    const { api, storage, tokens } = clientFixture(fetch, { now: () => now });
    const stored: string[] = [];
    const setItem = storage.setItem.bind(storage);
    storage.setItem = (key, value) => {
      stored.push(key);
      setItem(key, value);
    };
    const { cache } = api;
    const first = (await api.refreshJob('j')).data;
    cache.flush();
    now = 5_000;
    const again = (await api.refreshJob('j')).data;
    cache.flush();
    expect(again).toBe(first);
    expect(stored).toEqual(['quorvel.cache.v1.job.j', 'quorvel.cache.v1.job.j#at']);
    expect(api.cachedJob('j')?.ageMs).toBe(0);

    // Another text is read afresh, and so is the same text in another session.
    job = jobFixture({ id: 'j', issue: 'Brake line leak' });
    const changed = (await api.refreshJob('j')).data;
    expect(changed).not.toBe(first);
    expect(changed.issue).toBe('Brake line leak');
    tokens.set('tok-2');
    expect((await api.refreshJob('j')).data).not.toBe(changed);
  });

  it.each([
    [null, null],
    [
      { applied: false, summary: '' },
      { applied: false, summary: '' },
    ],
    [{ applied: 'yes', summary: 'x' }, undefined],
    ['AOG', undefined],
    [undefined, undefined],
  ])('reads the work-choices summary %j as %j', (value, expected) => {
    expect(readWorkChoicesSummary(value)).toEqual(expected);
  });

  it('appendPendingMessage adds a pending message to a cached job only', () => {
    const { api } = clientFixture(fakeFetch().fetch);
    api.appendPendingMessage('none', 'hi', 'Mia');
    expect(api.cachedJob('none')).toBeNull();
    const earlier = {
      id: 'm1',
      senderRole: 'OPERATOR' as const,
      senderName: 'Omar',
      body: 'Hangar 4',
      at: 'x',
    };
    api.cache.write('job.j', jobFixture({ id: 'j', messages: [earlier] }));
    api.appendPendingMessage('j', 'On my way', 'Mia');
    const messages = api.cachedJob('j')!.data.messages!;
    expect(messages).toHaveLength(2);
    expect(messages[0]).toEqual(earlier);
    messages.shift();
    expect(messages[0]).toMatchObject({
      senderRole: 'YOU',
      senderName: 'Mia',
      body: 'On my way',
      pending: true,
    });
    expect(messages[0].id).toMatch(/^pending-/);
  });
});

describe('chat messages and the offline queue', () => {
  it('sends with a fresh idempotency key; offline it queues the message with that key', async () => {
    const { fetch, calls } = fakeFetch(
      answersInTurn(
        () => dataResponse({}),
        () => 'offline',
        () => dataResponse({}),
      ),
    );
    const { api } = clientFixture(fetch);
    expect(await api.sendMessage('j/1', 'one')).toEqual({ delivered: true });
    const queued = await api.sendMessage('j/1', 'two');
    expect(queued).toEqual({ delivered: false, writeId: expect.any(String) });
    const key = (i: number) => calls[i].headers.find(([h]) => h === 'Idempotency-Key')?.[1];
    expect(key(0)).not.toBe(key(1));
    expect(queued.writeId).toBe(key(1));
    expect(await api.pendingWrites()).toBe(1);
    const result = await api.flushQueue();
    expect(result?.sent.map((w) => w.body)).toEqual([{ body: 'two' }]);
    expect(calls[2].url).toBe(`${TEST_BASE_URL}/jobs/j%2F1/messages`);
    expect(key(2)).toBe(key(1));
    expect(await api.pendingWrites()).toBe(0);
  });

  it("lists one job's queued messages, oldest first, and nothing once they are sent", async () => {
    let online = false;
    const { fetch } = fakeFetch(() => (online ? dataResponse({}) : 'offline'));
    const { api } = clientFixture(fetch, { now: () => 1_000 });
    await api.sendMessage('j/1', 'first');
    await api.sendMessage('j-2', 'elsewhere');
    const second = await api.sendMessage('j/1', 'second');
    expect(await api.queuedMessages('j/1')).toEqual([
      { writeId: expect.any(String), text: 'first', queuedAt: 1_000 },
      { writeId: second.writeId, text: 'second', queuedAt: 1_000 },
    ]);
    online = true;
    await api.flushQueue();
    expect(await api.queuedMessages('j/1')).toEqual([]);
  });

  it('passes on other failures, and offline without a queue', async () => {
    const refused = clientFixture(fakeFetch(() => errorResponse(403, 'forbidden', 'Chat is closed.')).fetch);
    await expect(refused.api.sendMessage('j', 'x')).rejects.toMatchObject({ code: 'forbidden' });
    const noQueue = clientFixture(fakeFetch(() => 'offline').fetch, { withQueue: false });
    await expect(noQueue.api.sendMessage('j', 'x')).rejects.toMatchObject({ code: 'offline' });
    expect(await noQueue.api.pendingWrites()).toBe(0);
    expect(await noQueue.api.flushQueue()).toBeNull();
  });

  it('a flush reports writes refused for good and keeps everything after a 401', async () => {
    const { fetch } = fakeFetch(
      answersInTurn(
        () => 'offline',
        () => 'offline',
        () => 'offline',
        () => errorResponse(422, 'invalid_request', 'Too long.'),
        () => errorResponse(401, 'unauthorized', 'Sign in again.'),
      ),
    );
    const { api } = clientFixture(fetch);
    for (const text of ['a', 'b', 'c']) await api.sendMessage('j', text);
    const result = await api.flushQueue();
    expect(result?.rejected.map((r) => [r.write.body, r.status])).toEqual([[{ body: 'a' }, 422]]);
    expect(result?.retained.map((w) => w.body)).toEqual([{ body: 'b' }, { body: 'c' }]);
    expect(await api.pendingWrites()).toBe(2);
  });
});

describe('the photo upload', () => {
  it.each<[string, () => Response | 'offline', Partial<ApiError>]>([
    ['object storage cannot be reached', () => 'offline', { code: 'offline', status: 0 }],
    [
      'object storage refuses the file',
      () => new Response('too big', { status: 413 }),
      {
        code: 'invalid_request',
        status: 413,
        message: 'The upload was refused. Try again, or pick a smaller photo.',
      },
    ],
  ])('fails when %s, without confirming', async (_name, upload, expected) => {
    const { fetch, calls } = fakeFetch((r) =>
      r.url === 'https://storage.example/put'
        ? upload()
        : dataResponse({ uploadUrl: 'https://storage.example/put', contentType: 'image/png', photoId: 'p' }),
    );
    const { api } = clientFixture(fetch);
    await expect(api.addPhoto('j', pictureFile('image/png'))).rejects.toMatchObject(expected);
    expect(calls.map((c) => c.method)).toEqual(['POST', 'PUT']);
  });

  it.each<[string, File, string | null]>([
    ['a text file named .jpg', new File(['not a picture'], 'engine.jpg', { type: 'image/jpeg' }), null],
    ['a PNG named .jpg', pictureFile('image/png', 'engine.jpg'), 'image/png'],
    ['a JPEG with no type', new File([pictureFile('image/jpeg')], 'engine'), 'image/jpeg'],
  ])('goes by the content of %s, not its name', async (_name, file, sent) => {
    const { fetch, calls } = fakeFetch((r) =>
      r.url === 'https://storage.example/put'
        ? new Response(null, { status: 200 })
        : dataResponse({ uploadUrl: 'https://storage.example/put', contentType: sent, photoId: 'p' }),
    );
    const { api } = clientFixture(fetch);
    if (sent === null) {
      await expect(api.addPhoto('j', file)).rejects.toMatchObject({
        code: 'invalid_request',
        message: 'That file is not a photo. Choose a JPEG, PNG or WebP picture.',
      });
      expect(calls).toEqual([]);
      return;
    }
    await api.addPhoto('j', file);
    expect(JSON.parse(calls[0]!.body!)).toMatchObject({ contentType: sent });
  });

  it('reads a plain JSON error body without an envelope as internal', async () => {
    const { api } = clientFixture(fakeFetch(() => jsonResponse(500, { message: 'nope' })).fetch);
    await expect(api.me()).rejects.toMatchObject({ code: 'internal', status: 500 });
  });
});

describe('answers the client cannot use', () => {
  const unreadable = `The service's answer could not be read. If it keeps happening, contact dispatch: Settings, Help and FAQ.`;

  it('fails a job of the wrong shape as the service error, and caches nothing of it', async () => {
    const job = { ...jobFixture({ id: 'j' }), issue: { text: 'not text' } };
    const { api } = clientFixture(fakeFetch(() => dataResponse(job)).fetch);
    const error = await api.refreshJob('j').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ code: 'internal', status: 502, message: unreadable, retryable: true });
    expect((error as ApiError).details).toEqual({ problem: 'the answer.issue is record, not text' });
    expect(api.cachedJob('j')).toBeNull();
  });

  it.each([
    ['refreshJob', ['j'], 'a list', []],
    ['refreshJob', ['j'], 'nothing', null],
    ['refreshMine', [], 'a record', {}],
    ['refreshMine', [], 'a list with a job of no tail', [{ ...jobListItemFixture(), tail: 7 }]],
    ['refreshBoard', [], 'text', 'AOG'],
    ['me', [], 'an account without its user', { mechanic: null }],
    ['activity', [], 'a record', { events: [] }],
    ['reconcileJob', ['j'], 'a message that is no text', { message: { text: 'Paid' } }],
    ['reconcileJob', ['j'], 'a list', []],
    ['emailInvoice', ['j'], 'a message that is no text', { message: { text: 'Sent' } }],
    ['requestPasswordReset', ['a@example.com'], 'without its message', {}],
    ['devices', [], 'a list', []],
    ['photos', ['j'], 'a record', { photos: [] }],
  ])('fails %s when the answer is %s', async (name, args, _what, data) => {
    const { api } = clientFixture(fakeFetch(() => dataResponse(data)).fetch);
    const method = (api as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>)[name];
    await expect(method.apply(api, args)).rejects.toMatchObject({ status: 502, message: unreadable });
  });

  const tooLarge = `The service's answer was too large to read. If it keeps happening, contact dispatch: Settings, Help and FAQ.`;

  it('refuses an answer that says it is larger than the cap, before reading it', async () => {
    const body = new ReadableStream<Uint8Array>({ pull: () => Promise.reject(new Error('never read')) });
    const answer = new Response(body, { headers: { 'Content-Length': String(MAX_ANSWER_BYTES + 1) } });
    const { api } = clientFixture(fakeFetch(() => answer).fetch);
    await expect(api.refreshMine()).rejects.toMatchObject({ status: 502, message: tooLarge });
  });

  // A whole, valid answer of 34 MiB sent in pieces without a length: with the cap gone it is read to
  // its end and accepted, so the test fails by its assertion after a bounded amount of data.
  it('stops reading an answer that grows past the cap', async () => {
    const mebibyte = 1024 * 1024;
    const pieces = [
      new TextEncoder().encode('{"data": []'),
      ...Array.from({ length: 34 }, () => new Uint8Array(mebibyte).fill(0x20)),
      new TextEncoder().encode('}'),
    ];
    let sent = 0;
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        const piece = pieces.shift();
        if (!piece) return controller.close();
        sent += piece.byteLength;
        controller.enqueue(piece);
      },
    });
    const { api } = clientFixture(fakeFetch(() => new Response(body)).fetch);
    await expect(api.refreshMine()).rejects.toMatchObject({ status: 502, message: tooLarge });
    expect(sent).toBeLessThanOrEqual(34 * mebibyte);
  });

  it('reads an answer just under the cap', async () => {
    const padding = ' '.repeat(1024 * 1024);
    const { api } = clientFixture(fakeFetch(() => new Response(`{"data": []${padding}}`)).fetch);
    await expect(api.refreshMine()).resolves.toMatchObject({ data: [] });
  });
});
