import type { Me } from '../src/core/account';
import { ApiClient, type FetchFn, type ProveHuman } from '../src/core/apiClient';
import { OfflineQueue, localQueueStore } from '../src/core/offlineQueue';
import { ResponseCache } from '../src/core/responseCache';
import { TokenStore } from '../src/core/tokenStore';
import { wipeDevice } from '../src/core/wipeDevice';
import { FakeStorage } from './fakeStorage';

export const TEST_BASE_URL = 'http://127.0.0.1:47801/api/v1';

export function meFixture(overrides: { email?: string; role?: string; tutorialSeen?: boolean } = {}): Me {
  return {
    user: {
      id: 'u-1',
      role: overrides.role ?? 'MECHANIC',
      email: overrides.email ?? 'mia@example.com',
      fullName: 'Mia Torres',
      tutorialSeen: overrides.tutorialSeen ?? true,
    },
    mechanic: null,
  };
}

/** An ApiClient wired as at boot, over a fake storage and the given fetch and clock. */
export function clientFixture(
  fetch: FetchFn,
  options: { token?: string | null; now?: () => number; proveHuman?: ProveHuman; withQueue?: boolean } = {},
) {
  const storage = new FakeStorage();
  const now = options.now ?? (() => Date.now());
  const tokens = new TokenStore(storage);
  if (options.token !== null) tokens.set(options.token ?? 'tok-1');
  const cache = new ResponseCache(storage, now);
  const queue = options.withQueue === false ? null : new OfflineQueue(localQueueStore(storage), now);
  const api = new ApiClient(
    TEST_BASE_URL,
    tokens,
    cache,
    fetch,
    queue,
    () => wipeDevice(storage),
    options.proveHuman ?? null,
  );
  return { api, storage, tokens, cache, queue };
}
