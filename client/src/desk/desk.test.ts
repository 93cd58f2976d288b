import { describe, expect, it } from 'vitest';
import { ApiError, errorText } from '../core/api/apiError';
import { DESK_ACTION_WORDS, deskLoadError } from './deskErrors';
import { statusNotice, toLocalInputValue } from './job/deskJobText';
import { allowedFee, feeThatStands, restockingNotice } from './job/RestockingDecision';
import { problemsHeading, uncostedText } from './overview/summaryPanels';
import { CERT_CHECK_TONES, deskTitle, toneOf, visibleSections } from './sections';

describe('deskLoadError', () => {
  it.each([
    ['a 401', new ApiError('unauthorized', 'Expired.', 401), null],
    [
      'no connection',
      new ApiError('offline', null, 0),
      'No connection. The desk needs one: it is a live picture, not a saved one.',
    ],
    [
      'not_found',
      new ApiError('not_found', 'Nope.', 404),
      'This account cannot open this page. Dispatch needs two-step sign-in turned on, under Account.',
    ],
    [
      'a 500',
      new ApiError('internal', 'Oops.', 500),
      'The audit trail did not load. Come back to it to try again.',
    ],
    ['a thrown text', new Error('boom'), 'The audit trail did not load. Come back to it to try again.'],
  ])('gives %s its text', (_name, error, text) => {
    expect(deskLoadError(error, 'The audit trail')).toBe(text);
  });

  it("gives a page's own two-step line for not_found only", () => {
    const ownLine = 'This account cannot open the dispatch desk.';
    expect(deskLoadError(new ApiError('not_found', 'Nope.', 404), 'The desk', ownLine)).toBe(ownLine);
    expect(deskLoadError(new ApiError('internal', 'Oops.', 500), 'The desk', ownLine)).toBe(
      'The desk did not load. Come back to it to try again.',
    );
  });
});

describe('the desk action error text', () => {
  it.each([
    ['no connection', new ApiError('offline', null, 0), 'No connection. Nothing was changed.'],
    [
      'a refusal with the service words',
      new ApiError('conflict', 'This job is frozen.', 409),
      'This job is frozen.',
    ],
    [
      'a refusal without words',
      new ApiError('internal', null, 500),
      new ApiError('internal', null, 500).message,
    ],
    ['anything else', new TypeError('x'), 'That did not go through. Nothing was changed.'],
  ])('gives %s its text', (_name, error, text) => {
    expect(errorText(error, DESK_ACTION_WORDS)).toBe(text);
  });
});

describe('sections and tones', () => {
  it('shows the business section to owners only', () => {
    expect(visibleSections(false).map((s) => s.key)).not.toContain('business');
    expect(visibleSections(true).map((s) => s.key)).toContain('business');
    expect(deskTitle('business', false)).toBe('Dispatch desk');
    expect(deskTitle('business', true)).toBe('Business');
    expect(deskTitle('overview', true)).toBe('Dispatch desk');
  });

  it('gives a status no table lists the neutral tone', () => {
    expect(toneOf(CERT_CHECK_TONES, 'MISMATCH_BY_HAND')).toBe('alert');
    expect(toneOf(CERT_CHECK_TONES, 'SOMETHING_NEW')).toBe('neutral');
    expect(toneOf(CERT_CHECK_TONES, 'toString')).toBe('neutral');
  });
});

describe('overview texts', () => {
  it.each([
    [1, '1 thing needs attention'],
    [2, '2 things need attention'],
  ])('counts %i problem lines', (n, text) => expect(problemsHeading(n)).toBe(text));

  it.each([
    [5, 5, null],
    [5, 4, '1 completed job has no cost recorded, so it is not counted in these figures.'],
    [5, 2, '3 completed jobs have no cost recorded, so they are not counted in these figures.'],
  ])('words %i jobs of which %i have a cost', (jobs, costed, text) =>
    expect(uncostedText(jobs, costed)).toBe(text),
  );
});

describe('desk job texts', () => {
  it('writes a local date-time input value, empty for none', () => {
    expect(toLocalInputValue(null)).toBe('');
    expect(toLocalInputValue('2026-12-16T16:05:00Z')).toBe('2026-12-16T09:05');
  });

  it.each([
    [{ unchanged: true }, 'It already had that status. Nothing changed.', false],
    [
      { refund: { status: 'refunded' as const } },
      "Done. The payment was refunded and the mechanic's transfer reversed.",
      false,
    ],
    [
      { refund: { status: 'failed' as const, reason: 'card expired' } },
      'Done, but THE REFUND FAILED (card expired). The operator has not been paid back; resolve it in the Stripe dashboard.',
      true,
    ],
    [{}, 'Done.', false],
  ])('words the status answer %j', (answer, text, bad) =>
    expect(statusNotice(answer)).toEqual({ text, tone: bad ? 'bad' : 'good' }),
  );

  it.each([
    ['85.00', 8500],
    ['$85', 8500],
    ['0', 0],
    ['12.5', 1250],
  ])('lets the restocking fee %j stand as %j', (typed, cents) => expect(allowedFee(typed, 8500)).toBe(cents));

  it.each([
    ['', 'Enter the fee that stands: 0 when none of it stands.'],
    ['   ', 'Enter the fee that stands: 0 when none of it stands.'],
    ['85.01', 'The fee that stands is at most $85, the fee the mechanic gave.'],
    ['-1', 'An amount cannot be below zero.'],
    ['ten', 'Enter an amount in dollars, such as 125 or 1,250.50.'],
    ['12abc', 'Enter an amount in dollars, such as 125 or 1,250.50.'],
  ])('refuses the restocking fee %j: %s', (typed, reason) => {
    expect(allowedFee(typed, 8500)).toBeNull();
    expect(feeThatStands(typed, 8500)).toEqual({ error: reason });
  });

  it.each([
    ['Decided.', 2500, 'Decided. $25 is refunded to the operator.'],
    ['Decided.', 0, 'Decided. Nothing more is refunded.'],
    ['Decided. $25 is refunded to the operator.', 2500, 'Decided. $25 is refunded to the operator.'],
  ])('the decision %j refunding %i cents reads %j', (message, cents, notice) =>
    expect(restockingNotice(message, cents)).toBe(notice),
  );
});
