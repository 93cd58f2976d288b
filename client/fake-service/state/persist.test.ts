// @vitest-environment node
// The state kept between runs: what was answered survives the process being killed, sessions
// included; --fresh starts over from the seed; a file that cannot be read is set aside, not lost.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeService } from '../http/server';
import { JOB_FORM } from '../testing/jobForm';
import { ChangeTracker, recordOf } from './changeTracking';
import { defaultStateFile, StateFile } from './persist';
import { MemoryStore } from './store';

const CLI = fileURLToPath(new URL('../cli.ts', import.meta.url));
const NOW = new Date('2026-12-16T17:00:00.000Z');
const tracked = (store: MemoryStore) => new ChangeTracker(store);

let dir: string;
let file: string;
beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), 'fake-state-'));
  file = join(dir, 'state.sqlite');
});
const children: ChildProcess[] = [];
afterEach(() => {
  for (const child of children.splice(0)) child.kill('SIGKILL');
  rmSync(dir, { recursive: true, force: true });
});

/** The service as `npm run fake-service` starts it, in its own process; gives it once it listens. */
async function serviceProcess(...args: string[]): Promise<{ child: ChildProcess; origin: string }> {
  // One process (tsx as node's loader, not its launcher), so that the kill reaches the service.
  const child = spawn(
    process.execPath,
    ['--import', 'tsx', CLI, '--port', '0', '--state-file', file, ...args],
    {
      stdio: 'pipe',
    },
  );
  children.push(child);
  let output = '';
  const origin = await new Promise<string>((resolve, reject) => {
    child.stdout!.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      const listening = /fake service on (http:\/\/\S+)/.exec(output);
      if (listening) resolve(listening[1]);
    });
    child.stderr!.on('data', (chunk: Buffer) => (output += chunk.toString()));
    child.on('exit', (code) => reject(new Error(`the service stopped (${code}): ${output}`)));
  });
  return { child, origin };
}

function killed(child: ChildProcess): Promise<void> {
  return new Promise((resolve) => {
    child.on('exit', () => resolve());
    child.kill('SIGKILL');
  });
}

async function call(origin: string, method: string, path: string, token?: string, body?: unknown) {
  const response = await fetch(`${origin}/api/v1${path}`, {
    method,
    headers: {
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
      ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

const PAT = { fullName: 'Pat Lindqvist', email: 'pat@example.test', password: 'Hangar-door-42!' };
const signInAsPat = (origin: string) =>
  call(origin, 'POST', '/auth/session', undefined, {
    email: PAT.email,
    password: PAT.password,
    deviceLabel: 'again',
  });

describe('the state kept in a file', () => {
  it('keeps a new account, its sign-in and its job through a kill -9, and --fresh forgets them', async () => {
    const first = await serviceProcess();
    const signUp = await call(first.origin, 'POST', '/auth/signup', undefined, {
      ...PAT,
      deviceLabel: 'Quorvel on Linux',
    });
    expect(signUp.status).toBe(201);
    const token: string = signUp.body.data.token;
    const posted = await call(first.origin, 'POST', '/jobs', token, {
      ...JOB_FORM,
      contactEmail: PAT.email,
    });
    expect(posted.status).toBe(201);
    const jobId: string = posted.body.data.id;
    // No shutdown hook runs: only what was on disk before each answer is left.
    await killed(first.child);
    // The file keeps a hash of the password, never the password itself.
    const onDisk = readdirSync(dir)
      .map((name) => readFileSync(join(dir, name)).toString('latin1'))
      .join('');
    expect(onDisk).toContain('pat@example.test');
    expect(onDisk).not.toContain(PAT.password);

    const second = await serviceProcess();
    try {
      expect((await call(second.origin, 'GET', '/me', token)).body.data.user).toMatchObject({
        fullName: PAT.fullName,
      });
      const job = await call(second.origin, 'GET', `/jobs/${jobId}`, token);
      expect(job.status).toBe(200);
      expect(job.body.data).toMatchObject({ id: jobId, tail: 'N512QV' });
      expect((await signInAsPat(second.origin)).status).toBe(200);
    } finally {
      await killed(second.child);
    }

    const fresh = await serviceProcess('--fresh');
    try {
      expect((await call(fresh.origin, 'GET', '/me', token)).status).toBe(401);
      expect((await signInAsPat(fresh.origin)).status).toBe(401);
    } finally {
      await killed(fresh.child);
    }
  });

  it('gives back every collection of the store as it was, Maps, Sets and dates included', async () => {
    const service = new FakeService({ port: 0, now: () => NOW, stateFile: file });
    await service.start();
    const token = service.sessionFor('mia.mechanic@quorvel.test');
    service.store.support.phoneApp.add('someone-new');
    service.reset();
    service.sessionFor('omar.operator@quorvel.test');
    await service.stop();

    const again = new FakeService({
      port: 0,
      now: () => new Date('2027-01-01T00:00:00.000Z'),
      stateFile: file,
    });
    await again.start();
    try {
      const seeded = new MemoryStore('demo', () => NOW);
      seeded.sessions.clear();
      // The records themselves, as the routes' proxies of them would compare just the same.
      for (const [name, value] of Object.entries(recordOf(again.store))) {
        if (name === 'sessions' || name === 'now') continue;
        expect(value, name).toStrictEqual((seeded as unknown as Record<string, unknown>)[name]);
      }
      // The reset ended Mia's session; Omar's, opened after it, is kept.
      expect(again.store.sessions.has(token)).toBe(false);
      expect([...again.store.sessions.values()].map((s) => s.userId)).toHaveLength(1);
    } finally {
      await again.stop();
    }
  });

  it.each([
    ['a function', () => () => 1, 'is a function'],
    ['a class instance', () => new URL('http://x.test'), 'is a URL instance'],
    ['a number JSON cannot hold', () => Number.NaN, 'is NaN'],
  ])('refuses to save %s rather than lose it', (_, make, message) => {
    const store = new MemoryStore('empty', () => NOW);
    (store.state as unknown as Record<string, unknown>).odd = make();
    expect(() => StateFile.attach(tracked(store), file, 'empty')).toThrow(message);
  });

  it.each([
    ['not an SQLite file', () => writeFileSync(file, 'this is not a database')],
    [
      'grown from another seed',
      () => {
        StateFile.attach(tracked(new MemoryStore('empty', () => NOW)), file, 'empty').close();
      },
    ],
  ])('sets aside a file %s and starts over from the seed', (_, arrange) => {
    arrange();
    const warn = vi.fn();
    const store = new MemoryStore('demo', () => NOW);
    const kept = StateFile.attach(tracked(store), file, 'demo', { warn });
    kept.close();
    expect(warn).toHaveBeenCalledWith(expect.stringContaining('starts over from the seeds'));
    expect(readdirSync(dir).some((name) => name.startsWith('state.sqlite.unreadable-'))).toBe(true);
    expect(store.accountByEmail('mia.mechanic@quorvel.test')).toBeDefined();
  });

  it('refuses a second service on the same file', () => {
    const kept = StateFile.attach(tracked(new MemoryStore('demo', () => NOW)), file, 'demo');
    try {
      expect(() => StateFile.attach(tracked(new MemoryStore('demo', () => NOW)), file, 'demo')).toThrow(
        /another service/,
      );
    } finally {
      kept.close();
    }
  });

  it.each([
    [{ XDG_DATA_HOME: '/data/pat' }, '/data/pat/quorvel-fake-service/state.sqlite'],
    [{ XDG_DATA_HOME: 'relative/ignored', HOME: '/home/pat' }, '/quorvel-fake-service/state.sqlite'],
    [{}, '/.local/share/quorvel-fake-service/state.sqlite'],
  ])('keeps the state in the user data folder (%o)', (env, ending) => {
    expect(defaultStateFile(env).endsWith(ending)).toBe(true);
  });
});
