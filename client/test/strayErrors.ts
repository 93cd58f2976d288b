// Names the test behind an error that no test awaited. While a test runs, Vitest names it; an
// error that comes after the test has ended (work it left running, perhaps after its page is
// gone) would name only the file. This names the test of that file that ended last before the
// error came, which Vitest then reports as the last documented test before the error: where to
// look for that work. Runs in Vitest's own process: the unhandled-error hook keeps such errors
// with the time they came, and a reporter names them once the run's results are all in (test
// results reach the reporters later than errors do), before the default reporter prints them.
import type { Reporter, TestCase } from 'vitest/node';

type StrayError = { VITEST_TEST_PATH?: string; VITEST_TEST_NAME?: string };

const ended = new Map<string, { name: string; at: number }[]>();
const unnamed: { error: StrayError; at: number }[] = [];

/** The name of the test of `file` that ended last by `at`, if any. */
export function lastEndedBy(file: string, at: number): string | undefined {
  let last: { name: string; at: number } | undefined;
  for (const test of ended.get(file) ?? []) {
    if (test.at <= at && (!last || test.at >= last.at)) last = test;
  }
  return last?.name;
}

export const strayErrorNames: Reporter = {
  onTestCaseResult(test: TestCase) {
    const { startTime, duration } = test.diagnostic() ?? {};
    if (startTime === undefined || duration === undefined) return;
    const file = test.module.moduleId;
    ended.set(file, [...(ended.get(file) ?? []), { name: test.fullName, at: startTime + duration }]);
  },
  onTestRunEnd() {
    for (const stray of unnamed.splice(0)) named(stray);
  },
};

function named({ error, at }: { error: StrayError; at: number }) {
  error.VITEST_TEST_NAME = lastEndedBy(error.VITEST_TEST_PATH ?? '', at);
}

/**
 * Names an error that Vitest could not tie to a running test by the results in so far, and again
 * at the run's end, when they are all in (an error can also come after that).
 */
export function nameStrayError(error: object): void {
  const stray = error as StrayError;
  if (stray.VITEST_TEST_NAME || !stray.VITEST_TEST_PATH) return;
  const found = { error: stray, at: Date.now() };
  named(found);
  unnamed.push(found);
}
