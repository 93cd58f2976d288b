// scripts/run's checks before it builds (a taken port, an earlier run still going), the client
// build's stamp, and what the terminal gets of the program's output. The script runs in a small
// copy of the tree whose scripts/bootstrap and scripts/build only note that they were called.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { createServer, type AddressInfo, type Server } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';

const repo = resolve(__dirname, '../..');
const copied = [
  'scripts/run',
  'scripts/run-checks.sh',
  'scripts/progress.sh',
  'scripts/client-stamp.sh',
  'scripts/program-output.sh',
  'desktop/src/shell/close_to_tray.hpp',
];

let dir = '';
const servers: Server[] = [];
const children: ChildProcess[] = [];

afterEach(async () => {
  for (const child of children.splice(0)) child.kill('SIGKILL');
  await Promise.all(servers.splice(0).map((s) => new Promise((done) => s.close(done))));
  rmSync(dir, { recursive: true, force: true });
});

function write(path: string, text: string): void {
  mkdirSync(dirname(join(dir, path)), { recursive: true });
  writeFileSync(join(dir, path), text, { mode: 0o755 });
}

// A tree holding the script and its helpers; building and installing only leave a note.
function tree(ports: { service: number; tiles: number }): void {
  dir = mkdtempSync(join(tmpdir(), 'run-'));
  for (const path of copied) {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    copyFileSync(join(repo, path), join(dir, path));
  }
  write('scripts/bootstrap', `echo "bootstrap $*" >>"${dir}/calls"\n`);
  write('scripts/build', `echo "build $*" >>"${dir}/calls"\n`);
  write(
    'deploy/loopback.json',
    JSON.stringify({
      serviceOrigin: `http://127.0.0.1:${ports.service}`,
      tileServer: `http://127.0.0.1:${ports.tiles}`,
    }),
  );
}

function calls(): string[] {
  const file = join(dir, 'calls');
  return existsSync(file) ? readFileSync(file, 'utf8').trim().split('\n') : [];
}

function runScript(...args: string[]) {
  const result = spawnSync('bash', [join(dir, 'scripts/run'), ...args], {
    encoding: 'utf8',
    env: { ...process.env, DISPLAY: '', QUORVEL_DEPLOY_FILE: '' },
    timeout: 30_000,
  });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

async function listening(): Promise<number> {
  const server = createServer();
  servers.push(server);
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  return (server.address() as AddressInfo).port;
}

async function freePort(): Promise<number> {
  const port = await listening();
  await new Promise((done) => servers.pop()?.close(done));
  return port;
}

// A process started for a test, ended after it; its number.
function spawned(command: string, ...args: string[]): number {
  const child = spawn(command, args, { stdio: 'ignore' });
  children.push(child);
  return child.pid ?? 0;
}

// A process's start time as /proc/PID/stat gives it (its 22nd field, after the name in parentheses).
function startOf(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
}

// This process's command line as /proc gives it, cut as the script cuts it.
function ownCommandLine(): string {
  return readFileSync(`/proc/${process.pid}/cmdline`, 'utf8').replaceAll('\0', ' ').slice(0, 200).trimEnd();
}

describe('scripts/run before it builds', () => {
  it.each([
    ['the tile port free', false],
    ['the tile port taken too', true],
  ])("names what holds the stand-in's port, builds nothing and stops (%s)", async (_, tilesTaken) => {
    const service = await listening();
    const tiles = tilesTaken ? await listening() : await freePort();
    tree({ service, tiles });
    const { status, stdout, stderr } = runScript();
    expect(status).toBe(1);
    expect(stderr).toContain(
      `run: the stand-in service cannot listen on 127.0.0.1:${service}: the port is taken by\n` +
        `run:   node (process ${process.pid}: ${ownCommandLine()})\n`,
    );
    expect(stderr).toContain('run: stop that program and run again.\n');
    expect(stdout + stderr).not.toContain('maps stay blank');
    expect(calls()).toEqual(['bootstrap debian']);
  });

  // An earlier run is the process it noted with that process's start time, with the program's
  // process once started.
  function earlierRun(programRuns: boolean): { pid: number; program: number | undefined } {
    write('earlier/scripts/run', 'sleep 60\n');
    const run = spawned('bash', join(dir, 'earlier/scripts/run'));
    const program = programRuns ? spawned('sleep', '60') : undefined;
    write(
      'build/desktop-local/run.instance',
      `pid=${run}\nstarted=${startOf(run)}\n` +
        (program ? `display=:77\nprogram=${program}\nprogram_started=${startOf(program)}\n` : ''),
    );
    // The program's second launch: notes its display and hands over, as the real one does.
    write('build/desktop-local/quorvel', `echo "launched on $DISPLAY" >>"${dir}/calls"\n`);
    return { pid: run, program };
  }

  it.each([
    {
      name: 'its window up',
      programRuns: true,
      args: [],
      says: "its window is shown again (Ctrl+C in that run's terminal ends it)",
      launched: ['launched on :77'],
    },
    {
      name: 'still building',
      programRuns: false,
      args: [],
      says: 'is still building or starting; its window opens when it is ready',
      launched: [],
    },
    {
      name: 'its window up, asked for --fresh',
      programRuns: true,
      args: ['--fresh'],
      says: 'run: --fresh was not applied: the running stand-in keeps its state',
      launched: ['launched on :77'],
    },
  ])('leaves an earlier run that is still going to it and exits 0 ($name)', async (c) => {
    tree({ service: await freePort(), tiles: await freePort() });
    const { pid } = earlierRun(c.programRuns);
    const { status, stdout } = runScript(...c.args);
    expect(status).toBe(0);
    expect(stdout).toContain(`earlier run of this script (process ${pid})`);
    expect(stdout).toContain(c.says);
    expect(calls()).toEqual(c.launched);
    expect(readFileSync(join(dir, 'build/desktop-local/run.instance'), 'utf8')).toMatch(
      new RegExp(`^pid=${pid}\n`),
    );
  });

  // What is not an earlier run: a process this run did not note, though its command line holds
  // scripts/run (an editor open on the script, given the number of a run that has ended), or
  // another user's process.
  const strangers: {
    name: string;
    stranger: () => number | undefined;
    noted: (pid: number) => string;
    rootOnly?: boolean;
  }[] = [
    {
      name: 'a run that has ended',
      stranger: () => spawnSync('true').pid,
      noted: (pid) => `pid=${pid}\nstarted=1\ndisplay=:77\n`,
    },
    {
      name: "an editor on the script, given an ended run's number",
      stranger: () => spawned('bash', '-c', 'exec -a "vi scripts/run" sleep 60'),
      noted: (pid) => `pid=${pid}\nstarted=${startOf(pid) - 1}\n`,
    },
    {
      name: 'an editor on the script, named without a start time',
      stranger: () => spawned('bash', '-c', 'exec -a "vi scripts/run" sleep 60'),
      noted: (pid) => `pid=${pid}\n`,
    },
    {
      name: "another user's process",
      stranger: () =>
        spawned(
          'setpriv',
          '--reuid=65534',
          '--regid=65534',
          '--clear-groups',
          'bash',
          '-c',
          'exec -a "bash scripts/run" sleep 60',
        ),
      noted: (pid) => `pid=${pid}\nstarted=${startOf(pid)}\n`,
      rootOnly: true,
    },
  ];
  it.each(strangers)(
    'does not take $name for an earlier run: it goes on, and the instance file is its own',
    async (c) => {
      if (c.rootOnly && process.getuid?.() !== 0) return;
      const service = await listening();
      tree({ service, tiles: await freePort() });
      const stranger = c.stranger();
      expect(stranger).toBeGreaterThan(0);
      write('build/desktop-local/run.instance', c.noted(stranger!));
      const { status, stdout, stderr } = runScript();
      expect(stdout + stderr).not.toContain('earlier run');
      expect(calls()).toEqual(['bootstrap debian']);
      expect(status).toBe(1);
      expect(stderr).toContain(`cannot listen on 127.0.0.1:${service}`);
      // It noted itself, and took its note away as it ended.
      expect(existsSync(join(dir, 'build/desktop-local/run.instance'))).toBe(false);
    },
  );

  it("shows a port holder's command line with its control characters made visible", async () => {
    const service = await freePort();
    tree({ service, tiles: await freePort() });
    const listen = `require('node:net').createServer().listen(${service}, '127.0.0.1', () => console.log('up'))`;
    const holder = spawn(process.execPath, ['-e', listen, '\u001b[2J\u001b]0;title\u0007'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    children.push(holder);
    await new Promise((up) => holder.stdout.once('data', up));
    const { status, stderr } = runScript();
    expect(status).toBe(1);
    expect(stderr).toContain(`(process ${holder.pid}: ${process.execPath} -e ${listen} ^[[2J^[]0;title^G)`);
    expect(stderr).not.toContain('\u001b');
  });
});

describe("scripts/client-stamp.sh: whether the client's build is current", () => {
  function stamp(deploy = 'deploy/loopback.json'): string {
    const library = join(repo, 'scripts/client-stamp.sh');
    const result = spawnSync(
      'bash',
      ['-c', `source '${library}'; client_stamp '${dir}' '${join(dir, deploy)}'`],
      {
        encoding: 'utf8',
      },
    );
    expect(result.status).toBe(0);
    return result.stdout;
  }

  it.each([
    ['a source', 'client/src/a.ts', true],
    ['index.html', 'client/index.html', true],
    ['the lock file', 'client/package-lock.json', true],
    ['a top-level configuration file', 'client/vite.config.ts', true],
    ['the deployment values', 'deploy/loopback.json', true],
    ['the version', 'deploy/version.txt', true],
    ['the build output', 'client/dist/index.html', true],
    ['a test beside the sources', 'client/src/a.test.ts', false],
    ['the stand-in', 'client/fake-service/cli.ts', false],
  ])('a change to %s (%s) changes the stamp: %s', (_, path, changes) => {
    dir = mkdtempSync(join(tmpdir(), 'stamp-'));
    for (const file of [
      'client/src/a.ts',
      'client/src/a.test.ts',
      'client/index.html',
      'client/public/icon.png',
      'client/package.json',
      'client/package-lock.json',
      'client/tsconfig.json',
      'client/vite.config.ts',
      'client/fake-service/cli.ts',
      'client/dist/index.html',
      'deploy/loopback.json',
      'deploy/deployment.json',
      'deploy/version.txt',
    ])
      write(file, `${file}\n`);
    const before = stamp();
    expect(stamp()).toBe(before);
    write(path, 'changed\n');
    expect(stamp() !== before).toBe(changes);
  });

  it('differs between deployment values, and says when client/dist is missing', () => {
    dir = mkdtempSync(join(tmpdir(), 'stamp-'));
    for (const file of [
      'client/src/a.ts',
      'deploy/loopback.json',
      'deploy/deployment.json',
      'deploy/version.txt',
    ])
      write(file, `${file}\n`);
    expect(stamp()).toMatch(/^[0-9a-f]{64} none\n$/);
    expect(stamp('deploy/deployment.json')).not.toBe(stamp());
  });
});

describe("scripts/program-output.sh: the program's output on the terminal", () => {
  it("keeps the libraries' lines in the log, and tells how to bring a hidden window back", () => {
    dir = mkdtempSync(join(tmpdir(), 'output-'));
    const hidden = readFileSync(join(repo, 'desktop/src/shell/close_to_tray.hpp'), 'utf8').match(
      /kWindowHiddenLine =\s*"([^"]*)"/,
    )?.[1];
    expect(hidden).toBeTruthy();
    const lines = [
      'SpiRegistry daemon is running with well-known name - org.a11y.atspi.Registry',
      '(quorvel:4242): libnotify-WARNING **: 02:00:00.000: Failed to connect to proxy',
      '** (WebKitWebProcess:7): WARNING **: 02:00:00.000: something of the engine',
      'Disabled hardware acceleration because GTK failed to initialize GL: no GPU',
      'Disabled hardware acceleration because GTK failed to initialize GL: no GPU',
      '(WebKitWebProcess:7): dbind-WARNING **: 02:00:00.000: AT-SPI: Error retrieving accessibility bus',
      'error while building Quorvel: no display',
      "** (quorvel:4242): WARNING **: 02:00:00.000: The page's process crashed; the app is loaded again.",
      hidden ?? '',
    ];
    const library = join(repo, 'scripts/program-output.sh');
    const result = spawnSync('bash', ['-c', `source '${library}'; program_output '${dir}/program.log'`], {
      encoding: 'utf8',
      input: `${lines.join('\n')}\n`,
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: '' },
    });
    expect(result.stdout).toBe(
      'run: the window draws without a GPU, as this machine has none it can open\n' +
        'error while building Quorvel: no display\n' +
        "** (quorvel:4242): WARNING **: 02:00:00.000: The page's process crashed; the app is loaded again.\n" +
        'run: the window is hidden and Quorvel still runs: bring it back by running bash scripts/run again; ' +
        'Ctrl+C here ends it\n',
    );
    expect(readFileSync(join(dir, 'program.log'), 'utf8')).toBe(`${lines.join('\n')}\n`);
  });
});
