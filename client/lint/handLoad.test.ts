// @vitest-environment node
// The screen rooms' rule against loaders written by hand, as the project's ESLint set-up applies it.
import { beforeAll, describe, expect, it } from 'vitest';
import { lintSample, WARM_UP } from './lintSample';

/** The hand-load findings for `code` placed in `path`. */
async function handLoads(code: string, path = 'src/job/page/jobText.ts'): Promise<number> {
  return (await lintSample(code, path)).filter((m) => m.message.startsWith('Load with useLoad')).length;
}

const LOADER = `import { useRef } from 'react';
export function useThing(api: { thing: () => Promise<number> }) {
  const count = useRef(0);
  return async () => {
    const ticket = ++count.current;
    const answer = await api.thing();
    return ticket === count.current ? answer : null;
  };
}`;

describe('the rule against loading by hand in the screen rooms', () => {
  beforeAll(() => handLoads('export {};'), WARM_UP);

  it.each([
    [
      'a cancel flag flipped by the clean-up',
      `import { useEffect } from 'react';
export function useThing(load: () => Promise<void>) {
  useEffect(() => {
    let current = true;
    void load().then(() => current && undefined);
    return () => { current = false; };
  }, [load]);
}`,
    ],
    ['a request numbered to drop superseded answers', LOADER],
    [
      'a number taken with +=',
      `import { useRef } from 'react';
export function useTicket() { const count = useRef(0); return () => (count.current += 1); }`,
    ],
    [
      'a wrapper that drops superseded answers',
      `import { useLatestResponse } from '../../core/api/polling';
export const use = useLatestResponse;`,
    ],
    ['such a wrapper written anew', 'export function useLatestResponse() { return null; }'],
  ])('finds %s', async (_case, code) => {
    expect(await handLoads(code)).toBe(1);
  });

  it.each([
    [
      'a counter kept as a statement',
      `import { useRef } from 'react';
export function useCount() { const count = useRef(0); return () => { count.current += 1; count.current++; }; }`,
    ],
    [
      'a load through useLoad',
      `import { useLoad } from '../../ui/useLoad';
export function useThing(api: { thing: () => Promise<number> }) { return useLoad(() => api.thing(), [api]); }`,
    ],
  ])('lets %s pass', async (_case, code) => {
    expect(await handLoads(code)).toBe(0);
  });

  it('applies in the screen rooms only', async () => {
    expect(await handLoads(LOADER, 'src/desk/people/PeopleList.tsx')).toBe(1);
    expect(await handLoads(LOADER, 'src/ui/loader.ts')).toBe(0);
  });
});
