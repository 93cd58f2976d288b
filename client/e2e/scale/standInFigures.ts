// The stand-in's own figures in the scale benchmark: how long an answer takes, in wall time and in
// CPU time (the process's, as the kernel counts it to the microsecond: the thread that answers,
// which is also the one that asks, and the engine's few helper threads), and what keeping the
// state in a file, as scripts/run does, costs an answer when that state holds 20 MB beside when
// it holds only the seed. The answers timed there are ones whose work does not grow with the model,
// so that what grows is only what the file costs.
import { randomBytes } from 'node:crypto';
import { existsSync, statSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { FakeService } from '../../fake-service/http/server';
import { keepPhotoFile, sideOf } from '../../fake-service/state/jobSideRecords';
import type { Store } from '../../fake-service/state/model';
import { grow, growthOf, GROWN } from '../../fake-service/testing/grow';
import { MECHANIC, OPERATOR } from '../../fake-service/testing/testCalls';

/** Each answer is asked this many times; the median counts. */
const ASKS = 15;
/** The size of the state the answers are timed with, beside the seed's. */
const FULL_STATE_MB = 20;

export interface AnswerTime {
  wallMs: number;
  cpuMs: number;
  kb: number;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

/** CPU time the process has run, in ms. */
function cpuMs(): number {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

/** One request's median wall and main-thread CPU time, and its answer's size. */
export async function timeAnswer(
  url: string,
  init: RequestInit,
  asks = ASKS,
  check: (status: number) => boolean = (status) => status < 400,
): Promise<AnswerTime> {
  const walls: number[] = [];
  const cpus: number[] = [];
  let bytes = 0;
  for (let i = 0; i < asks; i += 1) {
    const [wall, cpu] = [performance.now(), cpuMs()];
    const answer = await fetch(url, init);
    bytes = (await answer.arrayBuffer()).byteLength;
    walls.push(performance.now() - wall);
    cpus.push(cpuMs() - cpu);
    if (!check(answer.status)) throw new Error(`bench-scale: ${url} answered ${answer.status}`);
  }
  return { wallMs: median(walls), cpuMs: median(cpus), kb: bytes / 1024 };
}

/** The answers timed with the state kept in a file: reads the job page and the board ask, and a write. */
const KEPT_ANSWERS: readonly { name: string; who: string; method: string; path: string; body?: unknown }[] = [
  { name: 'GET /me', who: MECHANIC, method: 'GET', path: '/me' },
  {
    name: 'PUT /me/notifications',
    who: MECHANIC,
    method: 'PUT',
    path: '/me/notifications',
    body: { notify: true, quietHours: null },
  },
  { name: 'GET /jobs/:id (a job under way)', who: OPERATOR, method: 'GET', path: `/jobs/${GROWN.photoJob}` },
  {
    name: 'POST /jobs/:id/messages',
    who: OPERATOR,
    method: 'POST',
    path: `/jobs/${GROWN.photoJob}/messages`,
    body: { body: 'Is the part on its way?' },
  },
];

/** The size of the state file with its journal, in MB. */
function stateMb(file: string): number {
  const bytes = ['', '-wal'].reduce(
    (sum, suffix) => sum + (existsSync(file + suffix) ? statSync(file + suffix).size : 0),
    0,
  );
  return bytes / 1024 / 1024;
}

/** Photos of a megabyte each on the photo job, their bytes kept apart as an upload's are. */
function addPhotos(store: Store, count: number): void {
  const job = store.state.jobs.find((j) => j.id === GROWN.photoJob)!;
  const side = sideOf(store, job);
  for (let i = 0; i < count; i += 1) {
    const id = `photo-bench-${i}`;
    const file = keepPhotoFile(store, id, { contentType: 'image/jpeg', bytes: randomBytes(1024 * 1024) });
    side.photos.push({ ...side.photos[0]!, id, file, caption: null });
  }
}

interface KeptState {
  mb: number;
  answers: Map<string, AnswerTime>;
}

/** The stand-in with its state in a new file: the seed alone, or grown to about FULL_STATE_MB. */
async function timeWithState(full: boolean): Promise<KeptState> {
  const folder = await mkdtemp(join(tmpdir(), 'quorvel-bench-state-'));
  const file = join(folder, 'state.sqlite');
  const service = new FakeService({ port: 0, stateFile: file, fresh: true });
  try {
    if (full) grow(service.store, growthOf(1_000));
    await service.start();
    if (full) {
      // Photos make up the rest, as a user's uploads do; written with the next answer.
      addPhotos(service.store, Math.max(0, Math.ceil((FULL_STATE_MB - stateMb(file)) / 1.34)));
    }
    const answers = new Map<string, AnswerTime>();
    for (const answer of KEPT_ANSWERS) {
      const init: RequestInit = {
        method: answer.method,
        headers: {
          Authorization: `Bearer ${service.sessionFor(answer.who)}`,
          ...(answer.body ? { 'Content-Type': 'application/json' } : {}),
        },
        body: answer.body ? JSON.stringify(answer.body) : undefined,
      };
      // The first answers write what was grown and fold the file's journal back into it once;
      // they are not among those timed.
      await timeAnswer(`${service.apiBaseUrl}${answer.path}`, init, 3);
      answers.set(answer.name, await timeAnswer(`${service.apiBaseUrl}${answer.path}`, init));
    }
    return { mb: stateMb(file), answers };
  } finally {
    await service.stop();
    await rm(folder, { recursive: true, force: true });
  }
}

const cell = (text: string, width: number) => text.padStart(width);
const pair = (time: AnswerTime) => `${time.wallMs.toFixed(1)} / ${time.cpuMs.toFixed(1)}`;
const ratio = (a: number, b: number) => (b > 0 ? `${(a / b).toFixed(1)}×` : '—');

/** The load average beside the figures, as a loaded machine shows in wall times. */
export const loadLine = () =>
  `load average (1, 5, 15 min): ${loadavg()
    .map((v) => v.toFixed(2))
    .join(', ')}`;

/** Times the answers with the state in a file, empty and full, and prints them side by side. */
export async function printKeptStateFigures(): Promise<void> {
  // Once before, so that neither is timed while the engine still compiles the routes.
  await timeWithState(false);
  const empty = await timeWithState(false);
  const full = await timeWithState(true);
  console.log(`\nThe stand-in with its state kept in a file, ms (median of ${ASKS}; wall / CPU)`);
  console.log(loadLine());
  const heads = [`${empty.mb.toFixed(1)} MB state`, `${full.mb.toFixed(1)} MB state`, 'full/empty'];
  console.log(`${'answer'.padEnd(36)}${heads.map((h) => cell(h, 17)).join('')}`);
  for (const { name } of KEPT_ANSWERS) {
    const [a, b] = [empty.answers.get(name)!, full.answers.get(name)!];
    console.log(
      `${name.padEnd(36)}${cell(pair(a), 17)}${cell(pair(b), 17)}` +
        `${cell(`${ratio(b.wallMs, a.wallMs)} / ${ratio(b.cpuMs, a.cpuMs)}`, 17)}`,
    );
  }
}
