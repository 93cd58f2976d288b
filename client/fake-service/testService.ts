// A fake service for one test file: started on a free port before its tests, back to its seed
// before each test and stopped after them all.
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { ApiClient } from '../src/core/api/apiClient';
import { ResponseCache } from '../src/core/stores/responseCache';
import { TokenStore } from '../src/core/stores/tokenStore';
import { FakeStorage } from '../test/fakeStorage';
import { FakeService, type FakeServiceOptions } from './server';

export function serviceForTests(options: Omit<FakeServiceOptions, 'port'> = {}): FakeService {
  const service = new FakeService({ ...options, port: 0 });
  beforeAll(async () => {
    await service.start();
  });
  afterAll(() => service.stop());
  beforeEach(() => service.reset());
  return service;
}

/** The client's own ApiClient, signed in to the service as the account. */
export function signedInClient(service: FakeService, email: string): ApiClient {
  const storage = new FakeStorage();
  const tokens = new TokenStore(storage);
  tokens.set(service.sessionFor(email));
  return new ApiClient(service.apiBaseUrl, tokens, new ResponseCache(storage));
}
