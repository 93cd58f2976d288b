// Runs the browser flows and prints one line a flow and "N passed, N failed". The flows are those
// of groups.ts; names given as arguments keep the groups whose name holds one of them
// (npm run e2e -- maps). They run in parallel workers (workers.ts), one a core up to four, or as
// many as QUORVEL_E2E_WORKERS says; where network namespaces cannot be made (not root), in one
// worker in this process, on this network's loopback ports.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chooseFlows, FlowQueue, type ChosenFlow } from './flowQueue';
import { buildTestPage, missingPrerequisite, runFlowWorker } from './flowWorker';
import { FLOW_GROUPS } from './groups';
import {
  namespacesUnavailable,
  runInWorkers,
  workerCount,
  WORKERS_VARIABLE,
  type FromWorker,
  type ToWorker,
} from './workers';

const WORKER_FLAG = '--worker';

function resultLine(flow: ChosenFlow, failure: string | undefined): string {
  return failure === undefined ? `ok    ${flow.flow.name}` : `FAIL  ${flow.flow.name}\n      ${failure}`;
}

/** A worker: runs the flows its parent hands it over the message channel. */
async function worker(pageDir: string, names: string[]): Promise<number> {
  const flows = chooseFlows(FLOW_GROUPS, names);
  // A parent that is gone hands out no more flows: end rather than wait for one.
  let done = false;
  process.once('disconnect', () => {
    if (!done) process.exit(1);
  });
  const send = (message: FromWorker) =>
    new Promise<void>((sent, failed) =>
      process.send?.(message, undefined, {}, (error) => (error ? failed(error) : sent())),
    );
  const take = async (): Promise<ChosenFlow | undefined> => {
    const answer = new Promise<ToWorker>((got) => process.once('message', got));
    await send({ type: 'take' });
    const message = await answer;
    return message.type === 'flow' ? flows[message.index] : undefined;
  };
  let last = Promise.resolve();
  await runFlowWorker({
    pageDir,
    take: async () => {
      await last;
      return take();
    },
    finished: (flow, failure) => {
      last = send({ type: 'finished', index: flow.index, failure });
    },
  });
  await last;
  done = true;
  process.disconnect();
  return 0;
}

async function main(args: string[]): Promise<number> {
  if (args[0] === WORKER_FLAG) return worker(args[2], args.slice(3));
  const flows = chooseFlows(FLOW_GROUPS, args);
  if (flows.length === 0) {
    console.error(
      `e2e: no group of flows is named so; the groups: ${FLOW_GROUPS.map((g) => g.name).join(', ')}`,
    );
    return 2;
  }
  const missing = missingPrerequisite();
  if (missing) {
    console.error(`e2e: ${missing}`);
    return 2;
  }
  let count: number;
  try {
    count = Math.min(workerCount(process.env[WORKERS_VARIABLE]), flows.length);
  } catch (error) {
    console.error(error instanceof Error ? error.message : String(error));
    return 2;
  }
  const noNamespaces = namespacesUnavailable();
  if (noNamespaces) {
    console.log(
      `e2e: network namespaces are not available here (${noNamespaces}); running the flows in one worker`,
    );
    count = 1;
  } else {
    const where =
      count === 1 ? 'in a network namespace of its own' : 'each in a network namespace of its own';
    console.log(`e2e: ${flows.length} flows in ${count} worker${count === 1 ? '' : 's'}, ${where}`);
  }
  const work = await mkdtemp(join(tmpdir(), 'quorvel-e2e-'));
  let passed = 0;
  let failed = 0;
  const finished = (flow: ChosenFlow, failure: string | undefined) => {
    if (failure === undefined) passed++;
    else failed++;
    console.log(resultLine(flow, failure));
  };
  let workersWell = true;
  try {
    const pageDir = join(work, 'page');
    await buildTestPage(pageDir);
    if (noNamespaces) {
      const queue = new FlowQueue(flows);
      await runFlowWorker({ pageDir, take: () => Promise.resolve(queue.next(0)), finished });
    } else {
      workersWell = await runInWorkers({
        count,
        flows,
        script: fileURLToPath(import.meta.url),
        workerArgs: (worker) => [WORKER_FLAG, `${worker + 1}/${count}`, pageDir, ...args],
        finished,
      });
    }
  } finally {
    await rm(work, { recursive: true, force: true });
  }
  // From this process's start: the imports and the test page's build count too.
  const seconds = (performance.now() / 1000).toFixed(1);
  console.log(`e2e: wall time ${seconds} s with ${count} worker${count === 1 ? '' : 's'}`);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 && workersWell ? 0 : 1;
}

main(process.argv.slice(2)).then(
  (code) => process.exit(code),
  (error: unknown) => {
    console.error(error);
    process.exit(1);
  },
);
