import { describe, expect, it } from 'vitest';
import type { TestCase } from 'vitest/node';
import { nameStrayError, strayErrorNames } from './strayErrors';

/** A finished test as the reporter hears of it. */
function ended(file: string, name: string, startTime: number, duration: number): TestCase {
  return {
    fullName: name,
    module: { moduleId: file },
    diagnostic: () => ({ startTime, duration }),
  } as unknown as TestCase;
}

function strayError(fields: Record<string, string>): Error & Record<string, unknown> {
  return Object.assign(new Error('window is not defined'), fields);
}

describe('naming an error that came while no test ran', () => {
  const now = Date.now();
  const results = [
    ended('/a.test.ts', 'a > boots', now - 5000, 1000),
    ended('/a.test.ts', 'a > signs in', now - 3000, 1000),
    ended('/b.test.ts', 'b > draws', now - 1500, 1000),
    ended('/a.test.ts', 'a > not yet ended', now - 500, 60_000),
  ];

  it('names the test of the same file that ended last before the error came', () => {
    const error = strayError({ VITEST_TEST_PATH: '/a.test.ts' });
    for (const result of results) strayErrorNames.onTestCaseResult?.(result);
    nameStrayError(error);
    expect(error.VITEST_TEST_NAME).toBe('a > signs in');
  });

  it('names it from results that reach the reporter after the error, by the run’s end', () => {
    const error = strayError({ VITEST_TEST_PATH: '/c.test.ts' });
    nameStrayError(error);
    expect(error.VITEST_TEST_NAME).toBeUndefined();
    strayErrorNames.onTestCaseResult?.(ended('/c.test.ts', 'c > leaves work', now - 2000, 100));
    strayErrorNames.onTestRunEnd?.([], [], 'passed');
    expect(error.VITEST_TEST_NAME).toBe('c > leaves work');
  });

  it('keeps the name Vitest gave an error that came while a test ran', () => {
    const error = strayError({ VITEST_TEST_PATH: '/a.test.ts', VITEST_TEST_NAME: 'a > boots' });
    nameStrayError(error);
    expect(error.VITEST_TEST_NAME).toBe('a > boots');
  });
});
