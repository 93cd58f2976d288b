import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dataResponse, fakeFetch, type FakeAnswer } from '../../../test/fakeFetch';
import { clientFixture, pictureFile } from '../../../test/fixtures';
import { ApiError, errorText } from './apiError';
import type { ApiClient } from './apiClient';
import type { JobPostRequest } from './records/job';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

/** A fetch whose answer never comes; the signal it was given is kept to see that it was aborted. */
function silentFetch() {
  const signals: AbortSignal[] = [];
  const { fetch, calls } = fakeFetch(() => new Promise<FakeAnswer>(() => undefined));
  const recording: typeof fetch = (input, init) => {
    if (init.signal) signals.push(init.signal);
    return fetch(input, init);
  };
  return { fetch: recording, calls, signals };
}

/** The call's outcome, caught so that the timers can run before it is looked at. */
function settle<T>(call: Promise<T>) {
  const outcome: { error?: unknown; value?: T; done: boolean } = { done: false };
  call.then(
    (value) => Object.assign(outcome, { value, done: true }),
    (error: unknown) => Object.assign(outcome, { error, done: true }),
  );
  return outcome;
}

describe('an exchange without an answer', () => {
  const READ_TEXT = 'The service did not answer in time. Try again.';
  const WRITE_TEXT =
    'The service did not answer in time, so this may have gone through. Check what is shown now before you try again.';

  it.each<[string, (api: ApiClient) => Promise<unknown>, number, string]>([
    ['a read', (api) => api.me(), 20_000, READ_TEXT],
    ['a write', (api) => api.updateProfile({ fullName: 'Mia Torres' }), 30_000, WRITE_TEXT],
    ['a sign-out', (api) => api.signOut(), 30_000, WRITE_TEXT],
  ])('%s fails as no answer, not no connection, once its limit has passed', async (_, call, limit, text) => {
    const { fetch, signals } = silentFetch();
    const { api } = clientFixture(fetch);
    const outcome = settle(call(api));
    await vi.advanceTimersByTimeAsync(limit - 1);
    expect(outcome.done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome.error).toBeInstanceOf(ApiError);
    expect(outcome.error).toMatchObject({ code: 'timeout', status: 0, retryable: true });
    expect((outcome.error as ApiError).message).toBe(text);
    // A screen's sentence for no connection does not speak for it, nor its load's own failure line.
    const words = {
      offline: 'No connection. This needs one, and nothing was changed.',
      failed: 'Not loaded.',
    };
    expect(errorText(outcome.error, words)).toBe(text);
    expect(signals[0].aborted).toBe(true);
  });

  it('counts the reading of the answer in the limit', async () => {
    const stalled = new ReadableStream<Uint8Array>({
      start(controller) {
        controller.enqueue(new TextEncoder().encode('{"data":'));
      },
    });
    const { fetch } = fakeFetch(() => new Response(stalled, { status: 200 }));
    const { api } = clientFixture(fetch);
    const outcome = settle(api.devices());
    await vi.advanceTimersByTimeAsync(20_000);
    expect(outcome.error).toMatchObject({ code: 'timeout', status: 0 });
  });

  it('stops the clock once the answer has come', async () => {
    const { fetch } = fakeFetch(() => dataResponse({ devices: [] }));
    const { api } = clientFixture(fetch);
    await expect(api.devices()).resolves.toEqual({ devices: [] });
    expect(vi.getTimerCount()).toBe(0);
  });

  it('gives a photo upload two minutes', async () => {
    const { fetch, calls } = fakeFetch((request) =>
      request.method === 'PUT'
        ? new Promise<FakeAnswer>(() => undefined)
        : dataResponse({ uploadUrl: 'http://127.0.0.1:1/u', contentType: 'image/png', photoId: 'p' }),
    );
    const { api } = clientFixture(fetch);
    const outcome = settle(api.addPhoto('job-1', pictureFile('image/png')));
    // The file's head is read first, outside the clock's control.
    await vi.waitFor(() => expect(calls.map((call) => call.method)).toContain('PUT'));
    await vi.advanceTimersByTimeAsync(119_000);
    expect(outcome.done).toBe(false);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(outcome.error).toMatchObject({ code: 'timeout', status: 0 });
  });
});

describe('a queued write without an answer', () => {
  it('a chat message is queued, and kept when its replay gets no answer either', async () => {
    const { fetch, calls } = silentFetch();
    const { api } = clientFixture(fetch);
    const sent = settle(api.sendMessage('job-1', 'On my way.'));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(sent.value).toEqual({ delivered: false, writeId: expect.any(String) });

    const flushed = settle(api.flushQueue());
    await vi.advanceTimersByTimeAsync(30_000);
    expect(flushed.value).toMatchObject({ sent: [], dropped: [], rejected: [] });
    expect(await api.queuedMessages('job-1')).toEqual([
      { writeId: sent.value?.writeId, text: 'On my way.', queuedAt: expect.any(Number) },
    ]);
    // The replay went out with the key the message was first sent with.
    expect(calls[1].headers).toContainEqual(['Idempotency-Key', sent.value?.writeId]);
  });
});

describe('a write without an answer, tried again', () => {
  /**
   * A service that applies a job's post once per idempotency key, as the real one does, and
   * answers a post sent again with the same key with its first answer. `silence` makes it carry a
   * post out and then say nothing; `cut` makes the connection fail before the post arrives.
   */
  function service() {
    const posted = new Map<string, string>();
    let next: 'silence' | 'cut' | 'answer' = 'answer';
    const { fetch, calls } = fakeFetch((request) => {
      const mode = next;
      next = 'answer';
      if (mode === 'cut') return 'offline';
      const key = request.headers.find(([name]) => name === 'Idempotency-Key')?.[1] ?? '';
      if (!posted.has(key)) posted.set(key, `job-${posted.size + 1}`);
      if (mode === 'silence') return new Promise<FakeAnswer>(() => undefined);
      return dataResponse({ id: posted.get(key), status: 'SUBMITTED' });
    });
    return { fetch, calls, posted, then: (mode: typeof next) => (next = mode) };
  }
  // Only the body's text matters to the service here.
  const form = { tailNumber: 'N512QV', issueDescription: 'Left magneto drop.' } as JobPostRequest;

  it('carried out but not answered: the retry goes with the same key and posts nothing twice', async () => {
    const svc = service();
    const { api } = clientFixture(svc.fetch);
    svc.then('silence');
    const first = settle(api.postJob(form));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(first.error).toMatchObject({ code: 'timeout' });
    expect(errorText(first.error, { offline: 'No connection. Nothing was posted.' })).toMatch(
      /may have gone through/,
    );
    await expect(api.postJob(form)).resolves.toMatchObject({ id: 'job-1' });
    expect([...svc.posted.values()]).toEqual(['job-1']);
    const key = (i: number) => svc.calls[i].headers.find(([name]) => name === 'Idempotency-Key')?.[1];
    expect(key(1)).toBe(key(0));
    // Once answered, the same form sent again is a new post.
    await expect(api.postJob(form)).resolves.toMatchObject({ id: 'job-2' });
  });

  it('not carried out (no connection): the screen may say nothing was changed, and the retry posts once', async () => {
    const svc = service();
    const { api } = clientFixture(svc.fetch);
    svc.then('cut');
    const first = settle(api.postJob(form));
    await vi.advanceTimersByTimeAsync(0);
    expect(first.error).toMatchObject({ code: 'offline' });
    expect(errorText(first.error, { offline: 'No connection. Nothing was posted.' })).toBe(
      'No connection. Nothing was posted.',
    );
    await expect(api.postJob(form)).resolves.toMatchObject({ id: 'job-1' });
    expect([...svc.posted.values()]).toEqual(['job-1']);
  });

  it('a write of another body, or of another session, is a new write', async () => {
    const svc = service();
    const { api, tokens } = clientFixture(svc.fetch);
    svc.then('silence');
    settle(api.postJob(form));
    await vi.advanceTimersByTimeAsync(30_000);
    await api.postJob({ ...form, tailNumber: 'N1QV' });
    tokens.set('tok-2');
    await api.postJob(form);
    expect([...svc.posted.values()]).toEqual(['job-1', 'job-2', 'job-3']);
  });
});
