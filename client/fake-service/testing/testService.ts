// A fake service for one test file: started on a free port before its tests, back to its seed
// before each test and stopped after them all.
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { FakeService, type FakeServiceOptions } from '../http/server';

export function serviceForTests(options: Omit<FakeServiceOptions, 'port'> = {}): FakeService {
  const service = new FakeService({ ...options, port: 0 });
  beforeAll(async () => {
    await service.start();
  });
  afterAll(() => service.stop());
  beforeEach(() => service.reset());
  return service;
}
