// A fake service for one test file: started on a free port before its tests, back to its seed
// before each test and stopped after them all.
//
// With QUORVEL_STATE_FILE_CHECK=1 in the environment, each such service keeps its state in a file
// of its own, as scripts/run does, and after the file's tests a second service reads that file back
// and must find the model exactly as the first left it: every test then also checks that the
// rows the state file writes after each answer hold every change its routes made.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterAll, beforeAll, beforeEach, expect } from 'vitest';
import { FakeService, type FakeServiceOptions } from '../http/server';
import { recordOf } from '../state/changeTracking';

export function serviceForTests(options: Omit<FakeServiceOptions, 'port'> = {}): FakeService {
  const stateFile = process.env.QUORVEL_STATE_FILE_CHECK
    ? join(mkdtempSync(join(tmpdir(), 'quorvel-state-check-')), 'state.sqlite')
    : null;
  const service = new FakeService({ ...options, port: 0, stateFile });
  beforeAll(async () => {
    await service.start();
  });
  afterAll(async () => {
    await service.stop();
    if (stateFile) await expectReadBack(service, options, stateFile);
  });
  beforeEach(() => service.reset());
  return service;
}

/** A service started on the file finds the model the stopped one left. */
async function expectReadBack(
  stopped: FakeService,
  options: Omit<FakeServiceOptions, 'port'>,
  stateFile: string,
): Promise<void> {
  const again = new FakeService({ ...options, port: 0, stateFile });
  try {
    await again.start();
    const read = recordOf(again.store) as unknown as Record<string, unknown>;
    for (const [name, value] of Object.entries(recordOf(stopped.store))) {
      if (name !== 'now') expect(read[name], `read back: ${name}`).toStrictEqual(value);
    }
  } finally {
    await again.stop();
    rmSync(dirname(stateFile), { recursive: true, force: true });
  }
}
