import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { keepUnchanged } from './keepUnchanged';

const job = (id: string, issue = 'Flat tyre.') => ({ id, tail: `N${id}`, issue, tags: ['a', 'b'] });
const copy = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

describe('keepUnchanged', () => {
  it('replaces only the changed record of a list, matched by id wherever it moved', () => {
    const before = { jobs: [job('1'), job('2'), job('3')], at: 'noon' };
    const after = copy({ jobs: [job('3'), job('1', 'Now the strut too.'), job('2')], at: 'noon' });
    const kept = keepUnchanged(before, after);
    expect(kept).not.toBe(before);
    expect(kept.jobs[0]).toBe(before.jobs[2]);
    expect(kept.jobs[2]).toBe(before.jobs[1]);
    expect(kept.jobs[1]).not.toBe(before.jobs[0]);
    expect(kept.jobs[1].tags).toBe(before.jobs[0].tags);
    expect(kept.jobs[1].issue).toBe('Now the strut too.');
  });

  it.each([
    ['an equal answer', { jobs: [job('1')], n: 1 }, 'same'],
    ['a member that went', { jobs: [job('1')] }, 'new'],
    ['a member that came', { jobs: [job('1')], n: 1, m: 2 }, 'new'],
    ['a job that went', { jobs: [], n: 1 }, 'new'],
    ['a job that came', { jobs: [job('1'), job('2')], n: 1 }, 'new'],
    ['a number that changed', { jobs: [job('1')], n: 2 }, 'new'],
    ['a member that became null', { jobs: null, n: 1 }, 'new'],
  ] as const)('hands back the last answer only when nothing differs: %s', (_name, after, expected) => {
    const before = { jobs: [job('1')], n: 1 };
    const kept = keepUnchanged(before, copy(after));
    expect(kept).toEqual(after);
    expect((kept as unknown) === before ? 'same' : 'new').toBe(expected);
  });

  it('matches by place in a list whose items have no ids', () => {
    const before = { rows: [{ a: 1 }, { a: 2 }], tags: ['x', 'y'] };
    const kept = keepUnchanged(before, copy({ rows: [{ a: 1 }, { a: 3 }], tags: ['x', 'y'] }));
    expect(kept.rows[0]).toBe(before.rows[0]);
    expect(kept.rows[1]).toEqual({ a: 3 });
    expect(kept.tags).toBe(before.tags);
  });

  it('always equals the new answer, and is the last one when the two are equal', () => {
    fc.assert(
      fc.property(fc.jsonValue(), fc.jsonValue(), (before, after) => {
        const expected = copy(after);
        expect(keepUnchanged(before, copy(after))).toEqual(expected);
        expect(keepUnchanged(before, copy(before))).toBe(before);
      }),
    );
  });
});
