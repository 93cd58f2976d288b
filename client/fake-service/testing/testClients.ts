// The client's own ApiClient signed in to a running fake service, for the service's tests, and
// how such a call was refused.
import { ApiClient } from '../../src/core/api/apiClient';
import { ApiError } from '../../src/core/api/apiError';
import { OfflineQueue, localQueueStore } from '../../src/core/stores/offlineQueue';
import { ResponseCache } from '../../src/core/stores/responseCache';
import { TokenStore } from '../../src/core/stores/tokenStore';
import { FakeStorage } from '../../test/fakeStorage';
import type { FakeService } from '../http/server';

/** A signed-in client of the service, with an offline queue, as the page has. */
export function clientFor(service: FakeService, email: string, fetchFn?: typeof fetch): ApiClient {
  const storage = new FakeStorage();
  const tokens = new TokenStore(storage);
  tokens.set(service.sessionFor(email));
  return new ApiClient({
    baseUrl: service.apiBaseUrl,
    tokens,
    cache: new ResponseCache(storage),
    fetchFn: fetchFn ? (input, init) => fetchFn(input, init) : undefined,
    queue: new OfflineQueue(localQueueStore(storage)),
  });
}

/** The status and code the call was refused with, or null when it went through. */
export async function refusal(promise: Promise<unknown>): Promise<[number, string] | null> {
  try {
    await promise;
    return null;
  } catch (error) {
    if (error instanceof ApiError) return [error.status, error.code];
    throw error;
  }
}

/** The messages under the fields of a refused form (400), or null when it went through. */
export async function refusedFields(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
    return null;
  } catch (error) {
    if (error instanceof ApiError && error.status === 400) return error.details;
    throw error;
  }
}
