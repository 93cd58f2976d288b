import { describe, expect, it } from 'vitest';
import { FIRST_CALLS_SHAPE, shapeProblem, type AnswerShape } from './answerShape';

const job: AnswerShape = {
  kind: 'record',
  members: { id: 'text', note: 'text?', miles: 'number?', held: 'boolean' },
};

describe('shapeProblem', () => {
  it.each<[string, unknown, AnswerShape, string | null]>([
    ['a fitting record', { id: 'j', held: false, extra: [1] }, job, null],
    ['optional members absent or null', { id: 'j', note: null, held: true }, job, null],
    [
      'an object where text belongs',
      { id: { $ne: 1 }, held: true },
      job,
      'the answer.id is record, not text',
    ],
    ['a missing member', { held: true }, job, 'the answer.id is nothing, not text'],
    ['a number as text', { id: 'j', note: 5, held: true }, job, 'the answer.note is number, not text'],
    ['a list where a record belongs', [], job, 'the answer is list, not record'],
    ['null where a record belongs', null, job, 'the answer is nothing, not record'],
    ['a fitting list', [{ id: 'a', held: true }], { kind: 'list', items: job }, null],
    [
      'a list with a bad item',
      [
        { id: 'a', held: true },
        { id: 2, held: true },
      ],
      { kind: 'list', items: job },
      'the answer[1].id is number, not text',
    ],
    ['any list', [1, 'x'], { kind: 'list' }, null],
    ['text where a list belongs', 'x', { kind: 'list' }, 'the answer is text, not list'],
    ['first calls without news', { offers: [], seconds: 300 }, FIRST_CALLS_SHAPE, null],
    [
      'an offer without its id',
      { offers: [{ until: '2026-12-16T17:05:00Z' }], news: [] },
      FIRST_CALLS_SHAPE,
      'the answer.offers[0].id is nothing, not text',
    ],
    [
      'news that is no list',
      { offers: [], news: {} },
      FIRST_CALLS_SHAPE,
      'the answer.news is record, not list',
    ],
  ])('%s', (_what, value, shape, problem) => {
    expect(shapeProblem(value, shape)).toBe(problem);
  });
});
