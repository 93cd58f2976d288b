// Runs the flows in parallel workers, each a child process of the runner in a network namespace
// of its own: every worker has its own loopback, so each takes the fixed ports the client under
// test was built with (the fake service, the tile stand-in) without meeting the others. The parent
// deals the flows out one at a time over the child's message channel (flowQueue.ts).
import { spawn, spawnSync } from 'node:child_process';
import { availableParallelism } from 'node:os';
import type { ChosenFlow } from './flowQueue';
import { FlowQueue } from './flowQueue';

/** Workers by default: one a core, at most this many (each is a Chromium). */
const DEFAULT_MAX_WORKERS = 4;
export const WORKERS_VARIABLE = 'QUORVEL_E2E_WORKERS';

/** Parent to worker: the flow to run next, or none (the worker then finishes). */
export type ToWorker = { type: 'flow'; index: number } | { type: 'none' };
/** Worker to parent: asks for a flow, or tells how one ended. */
export type FromWorker = { type: 'take' } | { type: 'finished'; index: number; failure?: string };

/** How many workers to run: the variable when set, else one a core up to the default cap. */
export function workerCount(setting: string | undefined, cores = availableParallelism()): number {
  if (setting === undefined || setting === '') return Math.max(1, Math.min(DEFAULT_MAX_WORKERS, cores));
  if (!/^[1-9][0-9]*$/.test(setting))
    throw new Error(`e2e: ${WORKERS_VARIABLE} must be a whole number of workers from 1, not "${setting}"`);
  return Number(setting);
}

/** Null when this process may make network namespaces, else why not. */
export function namespacesUnavailable(): string | null {
  const probe = spawnSync('unshare', ['--net', '--', 'ip', 'link', 'set', 'lo', 'up'], { encoding: 'utf8' });
  if (probe.error) return probe.error.message;
  if (probe.status !== 0) return probe.stderr.trim() || `unshare ended with ${probe.status}`;
  return null;
}

export interface WorkerRun {
  count: number;
  flows: readonly ChosenFlow[];
  /** The runner's own script and the arguments that make it a worker (after the script). */
  script: string;
  workerArgs(worker: number): string[];
  finished(flow: ChosenFlow, failure: string | undefined): void;
}

/**
 * Runs the flows in run.count namespaced workers; resolves once every worker has ended, with
 * whether every worker ended well. A flow a worker held when it stopped fails, and so does every
 * flow left when no worker is left to take it.
 */
/**
 * Loopback for the worker's own servers, and a pair of linked interfaces with a documentation
 * address and a default route into them: Chromium counts itself online only when an interface
 * besides loopback is up. Both ends stay in the namespace, so nothing sent there leaves it.
 */
export const NAMESPACE_SETUP = [
  'ip link set lo up',
  'ip link add e2e0 type veth peer name e2e1',
  'ip addr add 192.0.2.1/24 dev e2e0',
  'ip link set e2e0 up',
  'ip link set e2e1 up',
  'ip route add default via 192.0.2.2 dev e2e0',
].join(' && ');

export async function runInWorkers(run: WorkerRun): Promise<boolean> {
  const queue = new FlowQueue(run.flows);
  const byIndex = new Map(run.flows.map((flow) => [flow.index, flow]));
  const ends = Array.from({ length: run.count }, (_, worker) => runWorker(worker));
  const allWell = (await Promise.all(ends)).every(Boolean);
  for (const flow of queue.drain()) run.finished(flow, 'not run: every worker had stopped');
  return allWell;

  function runWorker(worker: number): Promise<boolean> {
    const command = [process.execPath, ...process.execArgv, run.script, ...run.workerArgs(worker)];
    const child = spawn(
      'unshare',
      ['--net', '--', 'sh', '-c', `${NAMESPACE_SETUP} && exec "$@"`, 'sh', ...command],
      { stdio: ['ignore', 'inherit', 'inherit', 'ipc'] },
    );
    let holding: ChosenFlow | undefined;
    child.on('message', (message: FromWorker) => {
      if (message.type === 'take') {
        holding = queue.next(worker);
        const answer: ToWorker = holding ? { type: 'flow', index: holding.index } : { type: 'none' };
        if (child.connected) child.send(answer);
      } else {
        const flow = byIndex.get(message.index);
        if (flow) run.finished(flow, message.failure);
        holding = undefined;
      }
    });
    return new Promise((ended) => {
      child.on('error', (error) => {
        console.error(`e2e: worker ${worker + 1} could not start: ${error.message}`);
      });
      child.on('close', (code, signal) => {
        const well = code === 0;
        if (!well) console.error(`e2e: worker ${worker + 1} stopped (${signal ?? `exit code ${code}`})`);
        if (holding) run.finished(holding, `its worker stopped (${signal ?? `exit code ${code}`})`);
        holding = undefined;
        ended(well);
      });
    });
  }
}
