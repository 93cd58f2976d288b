// The progress lines of scripts/run's long phases (scripts/progress.sh), as a log or a pipe sees
// them: every line prefixed, the steps as the tools count them, the time each phase took, and a
// failure's log tail.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';

const library = resolve(__dirname, '../../scripts/progress.sh');
let dir = '';

function bash(script: string): { status: number | null; stdout: string; stderr: string } {
  const result = spawnSync('bash', ['-c', `set -euo pipefail; source '${library}'; ${script}`], {
    cwd: dir,
    encoding: 'utf8',
  });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

describe('scripts/progress.sh', () => {
  afterEach(() => rmSync(dir, { recursive: true, force: true }));

  it('runs a phase into its log and says when it is done, each line prefixed', () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const { status, stdout } = bash(
      `run_phase client client.log steps_none bash -c 'echo built; sleep 1.5'; cat client.log`,
    );
    expect(status).toBe(0);
    expect(stdout).toMatch(/^run: client \.\.\.\nrun: client done in \d+s\nbuilt\n$/);
  });

  it("counts ninja's steps and says a plain line at each further tenth", () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const steps = Array.from(
      { length: 10 },
      (_, i) => `echo "[${i + 1}/10] Building CXX object a${i}.o"; sleep 0.25`,
    );
    const { status, stdout } = bash(`run_phase program build.log steps_ninja bash -c '${steps.join('; ')}'`);
    expect(status).toBe(0);
    const lines = stdout.trim().split('\n');
    expect(lines[0]).toBe('run: program ...');
    expect(lines.at(-1)).toMatch(/^run: program done in \d+s$/);
    const counted = lines.slice(1, -1);
    expect(counted.length).toBeGreaterThan(0);
    for (const line of counted) expect(line).toMatch(/^run: program \[\d+\/10\] \d+s$/);
  });

  it('counts the tarballs npm fetched against the packages the lock file names for this machine', () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const other = process.platform === 'linux' ? 'darwin' : 'linux';
    const packages = {
      '': { name: 'client' },
      'node_modules/a': { version: '1.0.0', integrity: 'sha512-a' },
      'node_modules/@s/b': { version: '2.0.0', integrity: 'sha512-b' },
      'node_modules/c': { version: '3.0.0', integrity: 'sha512-c', os: [process.platform] },
      'node_modules/d': { version: '4.0.0', integrity: 'sha512-d', os: [`!${other}`] },
      'node_modules/elsewhere': { version: '1.0.0', integrity: 'sha512-e', optional: true, os: [other] },
      'node_modules/not-here': {
        version: '1.0.0',
        integrity: 'sha512-f',
        optional: true,
        os: [`!${process.platform}`],
      },
      'node_modules/other-cpu': {
        version: '1.0.0',
        integrity: 'sha512-g',
        optional: true,
        cpu: ['nowhere64'],
      },
    };
    writeFileSync(join(dir, 'package-lock.json'), JSON.stringify({ packages }));
    expect(bash('lock_packages package-lock.json').stdout).toBe('4\n');
    writeFileSync(
      join(dir, 'packages.log'),
      'npm http fetch GET 200 https://example.test/a 20ms\n' +
        'npm http fetch GET 200 https://example.test/a/-/a-1.0.0.tgz 31ms (cache hit)\n' +
        'npm http fetch GET 200 https://example.test/@s%2fb 20ms\n' +
        'npm http fetch GET 200 https://example.test/@s/b/-/b-2.0.0.tgz 12ms (cache miss)\n',
    );
    expect(bash('npm_packages=$(lock_packages package-lock.json); steps_npm packages.log').stdout).toBe(
      '2/4',
    );
    expect(bash('steps_npm packages.log').stdout).toBe('');
    writeFileSync(join(dir, 'build.log'), '[1/412] Building\nninja: no work to do.\n[7/412] Linking\n');
    expect(bash('steps_ninja build.log').stdout).toBe('7/412\n');
  });

  it('ends the line of a phase stopped in its middle, as a Ctrl+C does through the trap', () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const { status, stdout } = bash(
      `trap 'stop_phase; exit 130' TERM; (sleep 1.5; kill -TERM $$) & ` +
        `run_phase client client.log steps_none sleep 30`,
    );
    expect(status).toBe(130);
    expect(stdout).toMatch(/^run: client \.\.\.\nrun: client stopped after \d+s\n$/);
  });

  it.each([
    ['with nothing to do', 'true', 0, ''],
    [
      'with lines of its own',
      'echo "installing x"; echo "done x"',
      0,
      'run:   installing x\nrun:   done x\n',
    ],
  ])('runs an open phase between its two lines and its time (%s)', (_, command, code, lines) => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const { status, stdout } = bash(`run_open_phase debian bash -c '${command}'`);
    expect(status).toBe(code);
    expect(stdout).toMatch(new RegExp(`^run: debian \\.\\.\\.\\n${lines}run: debian done in \\ds\\n$`));
  });

  it('says an open phase failed, with its time and status', () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const { stdout, stderr } = bash(
      `run_open_phase debian bash -c 'echo "E: no such package"; exit 100' || echo "status $?"`,
    );
    expect(stdout).toBe('run: debian ...\nrun:   E: no such package\nstatus 100\n');
    expect(stderr).toMatch(/^run: debian failed after \ds\n$/);
  });

  it("shows a failed phase's last lines and its log, and gives back its status", () => {
    dir = mkdtempSync(join(tmpdir(), 'progress-'));
    const { status, stdout, stderr } = bash(
      `run_phase program build.log steps_ninja bash -c 'echo "error: no such file"; exit 3' || echo "status $?"`,
    );
    expect(stdout).toBe('run: program ...\nstatus 3\n');
    expect(stderr).toMatch(
      /^run: {3}error: no such file\nrun: program failed after \d+s; its whole output is in build\.log\n$/,
    );
    expect(status).toBe(0);
  });
});
