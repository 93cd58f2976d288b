import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dataResponse, fakeFetch, type FakeAnswer } from '../../../test/fakeFetch';
import { clientFixture, pictureFile } from '../../../test/fixtures';
import { ApiError } from './apiError';
import type { ApiClient } from './apiClient';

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
  it.each<[string, (api: ApiClient) => Promise<unknown>, number]>([
    ['a read', (api) => api.me(), 20_000],
    ['a write', (api) => api.updateProfile({ fullName: 'Mia Torres' }), 30_000],
    ['a sign-out', (api) => api.signOut(), 30_000],
  ])('%s fails as no connection once its limit has passed, not before', async (_, call, limit) => {
    const { fetch, signals } = silentFetch();
    const { api } = clientFixture(fetch);
    const outcome = settle(call(api));
    await vi.advanceTimersByTimeAsync(limit - 1);
    expect(outcome.done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome.error).toBeInstanceOf(ApiError);
    expect(outcome.error).toMatchObject({ code: 'offline', status: 0, retryable: true });
    expect((outcome.error as ApiError).message).toBe('The service did not answer in time.');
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
    expect(outcome.error).toMatchObject({ code: 'offline', status: 0 });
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
    expect(outcome.error).toMatchObject({ code: 'offline', status: 0 });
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
