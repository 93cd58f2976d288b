import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { keepEqual } from './keepEqual';

const job = (id: string, issue = 'Flat tyre') => ({ id, issue, firstCall: { until: '2026-01-01' } });

describe('keepEqual', () => {
  it('gives back the old answer whole when nothing changed', () => {
    const before = { data: [job('a'), job('b')], ageMs: null, stale: false };
    const after = structuredClone(before);
    expect(keepEqual(before, after)).toBe(before);
  });

  it.each([
    ['a changed field', [job('a'), job('b', 'Dead battery')], ['a'], ['b']],
    ['a job added at the top', [job('new'), job('a'), job('b')], ['a', 'b'], ['new']],
    ['a job gone', [job('b')], ['b'], []],
    ['the order turned', [job('b'), job('a')], ['a', 'b'], []],
  ])('keeps the unchanged jobs and takes the rest on %s', (_case, next, keptIds, newIds) => {
    const before = [job('a'), job('b')];
    const kept = keepEqual(before, next);
    expect(kept).not.toBe(before);
    expect(kept).toEqual(next);
    for (const id of keptIds) {
      expect(kept.find((row) => row.id === id)).toBe(before.find((row) => row.id === id));
    }
    for (const id of newIds) expect(before).not.toContain(kept.find((row) => row.id === id));
  });

  it('keeps the equal parts that come before the first change as well as after it', () => {
    const before = { place: { airport: 'KAPA' }, issue: 'Flat tyre', call: { until: 'noon' } };
    const kept = keepEqual(before, {
      place: { airport: 'KAPA' },
      issue: 'Dead battery',
      call: { until: 'noon' },
    });
    expect(kept).toEqual({ place: { airport: 'KAPA' }, issue: 'Dead battery', call: { until: 'noon' } });
    expect(kept.place).toBe(before.place);
    expect(kept.call).toBe(before.call);
    const dropped = keepEqual<{ place: object }>(before, { place: { airport: 'KAPA' } });
    expect(dropped).toEqual({ place: { airport: 'KAPA' } });
    expect(dropped.place).toBe(before.place);
  });

  it.each([
    ['a field added', { a: 1 }, { a: 1, b: undefined }],
    ['a field dropped', { a: 1, b: 2 }, { a: 1 }],
    ['a number to a string', { a: 1 }, { a: '1' }],
    ['a list grown', { a: [1] }, { a: [1, 1] }],
    ['null to an object', { a: null }, { a: {} }],
  ])('sees %s as a change', (_case, before, after) => {
    const kept = keepEqual<unknown>(before, after);
    expect(kept).not.toBe(before);
    expect(kept).toEqual(after);
  });

  it('shares nothing with objects that are not plain records', () => {
    const at = new Date(0);
    expect(keepEqual(new Date(0), at)).toBe(at);
  });

  it('always equals the new answer, and is the old one when the two are equal', () => {
    const copy = (value: unknown): unknown => JSON.parse(JSON.stringify(value));
    fc.assert(
      // As the answers come: parsed from JSON text (which has no -0).
      fc.property(fc.jsonValue().map(copy), fc.jsonValue().map(copy), (before, after) => {
        expect(keepEqual(before, copy(after))).toEqual(after);
        expect(keepEqual(before, copy(before))).toBe(before);
      }),
    );
  });
});
