import { describe, expect, it } from 'vitest';
import {
  mechanicFirstName,
  mechanicNextStep,
  trackerText,
  trackerViewer,
  type TrackerInput,
} from './tracker';
import type { JobStatus } from '../../core/api/records/job';

const base: Omit<TrackerInput, 'status' | 'viewer'> = {
  airport: 'KAPA',
  mechanicName: 'Dana Ruiz',
  etaText: null,
  tail: 'N123AB',
};
const text = (status: JobStatus, viewer: TrackerInput['viewer'], flags: Partial<TrackerInput> = {}) =>
  trackerText({ ...base, status, viewer, ...flags });

describe('trackerText', () => {
  it.each(['candidate', 'mechanic', 'operator', 'dispatch'] as const)(
    'a cancelled job reads Cancelled to %s',
    (v) => {
      expect(text('CANCELLED', v)).toEqual({
        at: -1,
        done: false,
        cancelled: true,
        headline: 'Cancelled',
        detail: 'This job was cancelled.',
      });
    },
  );

  it.each<[string, JobStatus, TrackerInput['viewer'], Partial<TrackerInput>, string, string]>([
    // candidate
    ['candidate, choosing', 'SUBMITTED', 'candidate', { choosing: true }, 'Open job',
      'The operator is comparing answers. Send when you can be there and your price.'],
    ['candidate, fixed price', 'SUBMITTED', 'candidate', {}, 'Open job',
      'The operator set the price, so there is no quote to send: the first qualified mechanic to accept takes it, at their budget.'],
    ['candidate, taken', 'MATCHED', 'candidate', {}, 'Taken', 'Another mechanic has this job.'],
    ['candidate, complete', 'COMPLETE', 'candidate', {}, 'Taken', 'Another mechanic has this job.'],
    // assigned mechanic
    ['mechanic, submitted', 'SUBMITTED', 'mechanic', {}, 'Waiting', ''],
    ['mechanic, matched', 'MATCHED', 'mechanic', {}, 'Head to KAPA',
      "Tap when you set off. The operator sees you're on the way."],
    ['mechanic, matched, no airport', 'MATCHED', 'mechanic', { airport: '' }, 'Head to the aircraft',
      "Tap when you set off. The operator sees you're on the way."],
    ['mechanic, en route', 'EN_ROUTE', 'mechanic', {}, 'On your way to KAPA', 'Tap when you reach the aircraft.'],
    ['mechanic, working', 'IN_PROGRESS', 'mechanic', {}, 'Working on N123AB',
      "File the completion summary once the aircraft's logs are signed. That finishes the job."],
    ['mechanic, working, no tail', 'IN_PROGRESS', 'mechanic', { tail: '' }, 'Working',
      "File the completion summary once the aircraft's logs are signed. That finishes the job."],
    ['mechanic, done', 'COMPLETE', 'mechanic', {}, 'Done', 'Summary filed. Nice work.'],
    // held
    ['operator, held', 'SUBMITTED', 'operator', { held: true, choosing: true, answers: 2, told: false },
      'Confirm your email to send this',
      'No mechanic has been told yet. Open the link we emailed you and it goes out at once.'],
    ['dispatch, held', 'SUBMITTED', 'dispatch', { held: true }, "Waiting for the poster's email",
      "On nobody's board until the poster confirms their email."],
    // answers
    ['operator, one answer', 'SUBMITTED', 'operator', { choosing: true, answers: 1, told: false }, '1 mechanic answered',
      'Choose one below: when they can be there, their price and their reviews. More may still answer.'],
    ['operator, three answers', 'SUBMITTED', 'operator', { choosing: true, answers: 3 }, '3 mechanics answered',
      'Choose one below: when they can be there, their price and their reviews. More may still answer.'],
    ['dispatch, three answers', 'SUBMITTED', 'dispatch', { choosing: true, answers: 3, told: true }, 'Finding a mechanic',
      'Mechanics answer with their price. It moves to Matched when one is chosen.'],
    ['operator, answers without choosing', 'SUBMITTED', 'operator', { answers: 2, told: true }, 'Finding your mechanic',
      "Nearby certificated mechanics have been told. You'll hear the moment one takes it."],
    // told false
    ['operator, none reached, choosing', 'SUBMITTED', 'operator', { choosing: true, told: false }, 'Finding your mechanic',
      'No mechanic in range has been reached yet. Your job stays open and dispatch can see it. Answers will show below.'],
    ['operator, none reached', 'SUBMITTED', 'operator', { told: false }, 'Finding your mechanic',
      "No mechanic in range has been reached yet. Your job stays open and dispatch can see it. You'll hear the moment one takes it."],
    ['dispatch, none reached', 'SUBMITTED', 'dispatch', { told: false }, 'Finding a mechanic',
      'No mechanic has been reached. Find one by phone, then match them here.'],
    // told true or absent
    ['operator, told, choosing', 'SUBMITTED', 'operator', { choosing: true, told: true }, 'Finding your mechanic',
      'Nearby certificated mechanics have been told. They answer with when they can be there and their price; choose one below.'],
    ['operator, nothing said, choosing', 'SUBMITTED', 'operator', { choosing: true }, 'Finding your mechanic',
      'Your job is open to certificated mechanics in range. They answer with when they can be there and their price; choose one below.'],
    ['operator, nothing said', 'SUBMITTED', 'operator', { told: null }, 'Finding your mechanic',
      "Your job is open to certificated mechanics in range. You'll hear the moment one takes it."],
    ['dispatch, told', 'SUBMITTED', 'dispatch', { told: true }, 'Finding a mechanic',
      'It moves to Matched when one accepts, or when you match one here.'],
    // assigned
    ['operator, matched', 'MATCHED', 'operator', {}, 'Dana is getting ready', "You'll see them set off."],
    ['dispatch, matched', 'MATCHED', 'dispatch', {}, 'Dana is getting ready', 'It moves on when they set off.'],
    ['operator, matched, eta', 'MATCHED', 'operator', { etaText: '3:30 PM' }, 'Dana is getting ready',
      'Arriving around 3:30 PM.'],
    ['operator, en route', 'EN_ROUTE', 'operator', {}, 'Dana is on the way', 'Heading to KAPA.'],
    ['dispatch, en route, no airport', 'EN_ROUTE', 'dispatch', { airport: null }, 'Dana is on the way',
      'Heading to the aircraft.'],
    ['dispatch, en route, eta', 'EN_ROUTE', 'dispatch', { etaText: '4:05 PM' }, 'Dana is on the way',
      'Arriving around 4:05 PM.'],
    ['operator, spaced name', 'EN_ROUTE', 'operator', { mechanicName: '  Dana   Ruiz ' }, 'Dana is on the way',
      'Heading to KAPA.'],
    ['operator, no name', 'EN_ROUTE', 'operator', { mechanicName: '   ' }, 'Your mechanic is on the way',
      'Heading to KAPA.'],
    ['operator, working', 'IN_PROGRESS', 'operator', {}, 'Dana is working on N123AB',
      "You'll be told when the work is signed off."],
    ['dispatch, working, no tail', 'IN_PROGRESS', 'dispatch', { tail: null }, 'Dana is working on the aircraft',
      'It completes itself when they file the completion summary.'],
    ['operator, complete', 'COMPLETE', 'operator', {}, 'Work complete',
      "The completion summary is filed. The aircraft's own logs are the maintenance record."],
  ])('%s', (_case, status, viewer, flags, headline, detail) => {
    const result = text(status, viewer, flags);
    expect(result.headline).toBe(headline);
    expect(result.detail).toBe(detail);
  }); // prettier-ignore

  it.each<[JobStatus, number, boolean]>([
    ['SUBMITTED', -1, false],
    ['MATCHED', 0, false],
    ['EN_ROUTE', 1, false],
    ['IN_PROGRESS', 2, false],
    ['COMPLETE', 3, true],
  ])('places %s at step %s', (status, at, done) => {
    expect(text(status, 'operator')).toMatchObject({ at, done, cancelled: false });
  });

  it('gives empty texts and no step for a status it does not know', () => {
    const unknown = text('ON_HOLD' as JobStatus, 'operator');
    expect(unknown).toEqual({ at: -1, done: false, cancelled: false, headline: '', detail: '' });
    expect(text('ON_HOLD' as JobStatus, 'mechanic').headline).toBe('Waiting');
  });
});

describe('trackerViewer', () => {
  it.each([
    ['MECHANIC', false, 'mechanic'],
    ['ADMIN', true, 'dispatch'],
    ['OPERATOR', true, 'operator'],
    [null, true, 'candidate'],
    [undefined, false, 'operator'],
  ] as const)('%s (user is a mechanic: %s) is %s', (role, isMechanic, viewer) => {
    expect(trackerViewer(role, isMechanic)).toBe(viewer);
  });
});

describe('mechanicNextStep', () => {
  it.each([
    ['MATCHED', false, { label: "I'm on my way", next: 'EN_ROUTE' }],
    ['EN_ROUTE', false, { label: "I'm at the aircraft", next: 'IN_PROGRESS' }],
    ['IN_PROGRESS', false, { label: 'File the completion summary', next: 'CLOSE_OUT' }],
    ['IN_PROGRESS', true, null],
    ['SUBMITTED', false, null],
    ['COMPLETE', false, null],
    ['CANCELLED', false, null],
  ] as const)('%s, closed out %s', (status, closedOut, step) => {
    expect(mechanicNextStep(status, closedOut)).toEqual(step);
  });
});

describe('mechanicFirstName', () => {
  it.each([
    ['Dana Ruiz', 'Dana'],
    ['', 'Your mechanic'],
    [null, 'Your mechanic'],
    [undefined, 'Your mechanic'],
  ])('%j gives %j', (name, first) => {
    expect(mechanicFirstName(name)).toBe(first);
  });
});
