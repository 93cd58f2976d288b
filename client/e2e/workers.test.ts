import { describe, expect, it } from 'vitest';
import { workerCount } from './workers';

describe('workerCount', () => {
  it.each([
    [undefined, 8, 4],
    [undefined, 2, 2],
    [undefined, 1, 1],
    ['', 8, 4],
    ['1', 8, 1],
    ['6', 2, 6],
  ])('the setting %j on %i cores gives %i workers', (setting, cores, expected) => {
    expect(workerCount(setting, cores)).toBe(expected);
  });

  it.each(['0', '-2', 'two', '1.5', ' 3'])('refuses the setting %j', (setting) => {
    expect(() => workerCount(setting, 8)).toThrow(/QUORVEL_E2E_WORKERS must be a whole number/);
  });
});
