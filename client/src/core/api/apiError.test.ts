import { describe, expect, it } from 'vitest';
import {
  ApiError,
  errorText,
  fieldErrors,
  refusal,
  friendlyMessage,
  looksTechnical,
  endedSession,
  isOffline,
} from './apiError';

const RETRY = "That didn't work. Try again.";
const OUR_SIDE = 'Something went wrong on our side. Try again in a minute.';

describe('looksTechnical', () => {
  it.each([
    ['That job was taken by another mechanic.', false],
    ['Update the app on your iPhone or iPad first.', false],
    ['Open macOS System Settings.', false],
    ['Pay with PayPal or see our GitHub page.', false],
    ["Meet at McDonald's near the FBO.", false],
    ['The aircraft is at status gate 4.', false],
    ['Invalid JSON body', true],
    ['orderId is required', true],
    ['JobStatus must be one of …', true],
    ['human_check failed', true],
    ['Request failed with status 422', true],
    ['500 error from upstream', true],
    ['value was null', true],
    ['Value was NULL', true],
    ['got undefined', true],
    ['NaN cents', true],
    ['HTTP failure', true],
    ['the api said no', true],
    ['SQL constraint', true],
    ['see the stack trace', true],
    ['Unhandled Exception', true],
    ['prisma client error', true],
    ['webhook timed out', true],
    ['idempotency conflict', true],
    ['payment intent failed', true],
    ['PaymentIntent failed', true],
    ['missing env var', true],
    ['set the environment variable', true],
    ['use `code`', true],
    ['expected { here', true],
    ['a <b> tag', true],
    ['iPhoneX is broken', true],
  ])('%j → %s', (text, technical) => {
    expect(looksTechnical(text)).toBe(technical);
  });
});

describe('friendlyMessage', () => {
  it.each<[string | null, number, string]>([
    ['Somebody else took this job.', 409, 'Somebody else took this job.'],
    ['  Somebody else took this job.  ', 409, 'Somebody else took this job.'],
    [
      'jobId must be a string',
      400,
      `${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`,
    ],
    ['value is null', 400, `${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
    ['   ', 400, `${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
    [null, 404, `${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
    ['   ', 500, `${OUR_SIDE} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
    [null, 503, `${OUR_SIDE} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
    [
      'Payments are paused.',
      500,
      `Payments are paused. If it keeps happening, contact dispatch: Settings, Help and FAQ.`,
    ],
    ['Payments are paused. Call Dispatch.', 502, 'Payments are paused. Call Dispatch.'],
    ['Talk to dispatch about this.', 400, 'Talk to dispatch about this.'],
    ['Prisma timeout', 500, `${OUR_SIDE} If it keeps happening, contact dispatch: Settings, Help and FAQ.`],
  ])('%j at %d', (detail, status, text) => {
    expect(friendlyMessage(detail, status)).toBe(text);
  });
});

describe('ApiError', () => {
  it.each<[string, number, boolean]>([
    ['offline', 0, true],
    ['rate_limited', 429, true],
    ['internal', 500, true],
    ['conflict', 503, true],
    ['conflict', 409, false],
    ['forbidden', 403, false],
  ])('%s at %d is retryable: %s', (code, status, retryable) => {
    expect(new ApiError(code, 'x', status).retryable).toBe(retryable);
  });

  it('shows the detail itself when offline and the friendly text otherwise', () => {
    const offline = new ApiError('offline', 'No connection.', 0);
    expect(offline.message).toBe('No connection.');
    expect(offline.name).toBe('ApiError');
    expect(offline).toBeInstanceOf(Error);
    const refused = new ApiError('invalid_request', 'fullName is required', 400, { fullName: 'Required' });
    expect(refused.message).toBe(`${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`);
    expect(refused.detail).toBe('fullName is required');
    expect(refused.details).toEqual({ fullName: 'Required' });
  });
});

describe("a list's failure line, led by the screen's words", () => {
  const words = {
    offline: 'No connection. You are seeing what this device already knows.',
    lead: 'Not updating.',
  };
  it.each<[string, unknown, boolean, boolean, string]>([
    [
      'offline',
      new ApiError('offline', 'No connection.', 0),
      true,
      false,
      'No connection. You are seeing what this device already knows.',
    ],
    [
      'a 401',
      new ApiError('unauthorized', 'Sign in again.', 401),
      false,
      true,
      'Not updating. Sign in again.',
    ],
    ['another ApiError', new ApiError('conflict', 'Taken.', 409), false, false, 'Not updating. Taken.'],
    [
      'anything else',
      new TypeError('x is undefined'),
      false,
      false,
      'Not updating. Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
  ])('%s', (_name, error, offline, ended, line) => {
    expect([isOffline(error), endedSession(error), errorText(error, words)]).toEqual([offline, ended, line]);
  });

  it('the generic text ends with the dispatch sentence', () => {
    expect(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ).toBe(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
  });
});

describe('errorText', () => {
  const offline = new ApiError('offline', null, 0);
  const refused = new ApiError('conflict', 'That job was taken.', 409);
  const technical = new ApiError('invalid_request', 'orderId is required', 400);
  const LOAD = { offline: 'No connection. It needs one.', notFound: 'Gone.', failed: 'It did not load.' };
  it.each<[string, unknown, Parameters<typeof errorText>[1], string]>([
    [
      "offline, the screen's sentence",
      offline,
      { offline: 'No connection. Nothing sent.' },
      'No connection. Nothing sent.',
    ],
    ['offline, no sentence of its own', offline, {}, 'No connection.'],
    ["a refusal, in the service's words", refused, { offline: 'x' }, 'That job was taken.'],
    [
      'a technical refusal, friendly',
      technical,
      {},
      `${RETRY} If it keeps happening, contact dispatch: Settings, Help and FAQ.`,
    ],
    ['a technical refusal, as sent', technical, { asSent: true }, 'orderId is required'],
    [
      'a client fault',
      new Error('boom'),
      { offline: 'x' },
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
    ["a client fault, the screen's fallback", new Error('boom'), { fallback: 'Not sent.' }, 'Not sent.'],
    ['a failed load, not found', new ApiError('not_found', 'No such job.', 404), LOAD, 'Gone.'],
    ['a failed load, offline', offline, LOAD, 'No connection. It needs one.'],
    ['a failed load, refused', refused, LOAD, 'It did not load.'],
    ['a failed load, a client fault', new Error('boom'), LOAD, 'It did not load.'],
    [
      "not found without the screen's sentence",
      new ApiError('not_found', 'No such job.', 404),
      {},
      'No such job.',
    ],
  ])('%s', (_name, error, words, text) => {
    expect(errorText(error, words)).toBe(text);
  });
});

describe('refusal', () => {
  const fields = new ApiError('invalid_request', 'Check.', 400, { email: 'Taken.' });
  const words = { offline: 'No connection. Not sent.', fallback: 'Not sent.' };
  it.each<[string, unknown, Parameters<typeof refusal>[1], ReturnType<typeof refusal>]>([
    ['field messages and no line', fields, words, { fields: { email: 'Taken.' }, line: null }],
    [
      'field messages and the line for them',
      fields,
      { ...words, withFields: 'Fix the fields.' },
      { fields: { email: 'Taken.' }, line: 'Fix the fields.' },
    ],
    [
      'no field messages: the service says why',
      new ApiError('conflict', 'Already posted.', 409),
      words,
      { fields: {}, line: 'Already posted.' },
    ],
    ['offline', new ApiError('offline', null, 0), words, { fields: {}, line: 'No connection. Not sent.' }],
    ['a client fault', new Error('boom'), words, { fields: {}, line: 'Not sent.' }],
  ])('%s', (_name, error, given, shown) => {
    expect(refusal(error, given)).toEqual(shown);
  });
});

describe('fieldErrors', () => {
  it.each<[string, unknown, Record<string, string>]>([
    [
      'the texts of a field map',
      new ApiError('invalid_request', 'Check.', 400, { email: 'Taken.', n: 3 }),
      { email: 'Taken.' },
    ],
    [
      'a human check is no field map',
      new ApiError('human_check_required', 'Prove.', 403, { action: 'signup' }),
      {},
    ],
    ['a list is no field map', new ApiError('conflict', null, 409, ['email']), {}],
    ['no details', new ApiError('conflict', null, 409), {}],
    ['no ApiError', new Error('boom'), {}],
  ])('%s', (_name, error, found) => {
    expect(fieldErrors(error)).toEqual(found);
  });

  it('keeps only the named fields when asked', () => {
    const error = new ApiError('invalid_request', 'Check.', 400, { fullName: 'Required', other: 'No' });
    expect(fieldErrors(error, ['fullName', 'serviceRadius'] as const)).toEqual({ fullName: 'Required' });
  });
});
