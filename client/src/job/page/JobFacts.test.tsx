import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { jobFixture } from '../../../test/fixtures';
import type { Job, ViewerRole } from '../../core/api/records/job';
import { JobFacts, keepNote } from './JobFacts';

const NOW = Date.parse('2026-12-16T17:00:00.000Z');

/** The facts list as rows of term, value and notes, in the order shown. */
function factRows(job: Job, role: ViewerRole | null) {
  const { container, unmount } = render(<JobFacts job={job} role={role} now={NOW} />);
  const rows = [...container.querySelectorAll('.fact')].map((row) => {
    const notes = [...row.querySelectorAll('.fact-note span')].map((n) => n.textContent);
    const note = row.querySelector('.fact-note');
    return {
      label: row.querySelector('dt')!.textContent,
      value: row.querySelector('dd')!.firstChild!.textContent,
      notes: notes.length > 0 ? notes : note ? [note.textContent] : [],
    };
  });
  unmount();
  return rows;
}

const moneyRow = (job: Job, role: ViewerRole | null, label: string) =>
  factRows(job, role).find((row) => row.label === label);

// A returning customer's matched job: the operator pays $525 for a $500 price, fee included, less
// $25 off; the mechanic keeps $450.
const matched = jobFixture({
  status: 'MATCHED',
  isAssigned: true,
  budgetCents: 50_000,
  chargeCents: 52_500,
  discountCents: 2_500,
  youKeepCents: 45_000,
  feePct: 10,
  feeLevelName: 'Top Rated',
  paymentStatus: 'UNPAID',
});

describe('the money lines of the job facts, by who looks', () => {
  it.each<[ViewerRole | null, Record<string, { value: string; notes: string[] } | undefined>]>([
    [
      'OPERATOR',
      {
        'You pay': { value: '$525', notes: ['Our service fee included', 'Welcome back: $25 off this job'] },
        Price: undefined,
        'You keep': undefined,
        Payment: { value: 'Not paid yet', notes: [] },
      },
    ],
    [
      'ADMIN',
      {
        'You pay': { value: '$525', notes: ['Our service fee included', 'Welcome back: $25 off this job'] },
        Price: undefined,
        'You keep': undefined,
        Payment: undefined,
      },
    ],
    [
      'MECHANIC',
      {
        'You pay': undefined,
        Price: { value: '$500', notes: [] },
        'You keep': { value: '$450', notes: ['Top Rated: 10% fee on labour and call-out; none on parts'] },
        Payment: undefined,
      },
    ],
  ])('%s', (role, expected) => {
    for (const [label, want] of Object.entries(expected)) {
      const row = moneyRow(matched, role, label);
      expect(row ? { value: row.value, notes: row.notes } : undefined, label).toEqual(want);
    }
  });

  // 2.5 h at $95, a $150 call-out and $42.50 of parts on a piston single, as the service answers it:
  // 12 % on the $387.50 of labour and call-out only, and 10 % of it off on an operator's rebooking.
  const pistonJob = (chargeCents: number, discountCents: number) =>
    jobFixture({
      status: 'MATCHED',
      isAssigned: true,
      budgetCents: 43_000,
      chargeCents,
      discountCents,
      partsCents: 4_250,
      youKeepCents: 41_723,
      feePct: 0,
      deductionLabel: 'card processing (2.9% + 30¢)',
      paymentStatus: 'UNPAID',
    });
  it.each<[string, Job, ViewerRole, string, { value: string; notes: string[] }]>([
    [
      'first job',
      pistonJob(47_650, 0),
      'OPERATOR',
      'You pay',
      { value: '$476.50', notes: ['Our service fee included'] },
    ],
    [
      'first job',
      pistonJob(47_650, 0),
      'ADMIN',
      'You pay',
      { value: '$476.50', notes: ['Our service fee included'] },
    ],
    [
      'rebooking',
      pistonJob(43_775, 3_875),
      'OPERATOR',
      'You pay',
      { value: '$437.75', notes: ['Our service fee included', 'Welcome back: $38.75 off this job'] },
    ],
    [
      'rebooking',
      pistonJob(43_775, 3_875),
      'ADMIN',
      'You pay',
      { value: '$437.75', notes: ['Our service fee included', 'Welcome back: $38.75 off this job'] },
    ],
    [
      'rebooking',
      pistonJob(43_775, 3_875),
      'MECHANIC',
      'You keep',
      {
        value: '$417.23',
        notes: ['After card processing (2.9% + 30¢) on the whole job. No platform fee: the owner pays ours.'],
      },
    ],
  ])('the worked piston quote, %s, as %s reads it', (_case, job, role, label, want) => {
    const row = moneyRow(job, role, label);
    expect(row && { value: row.value, notes: row.notes }).toEqual(want);
  });

  it('never shows a mechanic what the operator is charged, the service fee or the discount', () => {
    const { container, unmount } = render(<JobFacts job={matched} role="MECHANIC" now={NOW} />);
    const text = container.textContent ?? '';
    unmount();
    for (const word of ['You pay', '$525', 'Our service fee included', 'Welcome back', '$25 off']) {
      expect(text).not.toContain(word);
    }
  });

  it.each<[boolean, string]>([
    [true, 'Cancellation fee, kept from your refund'],
    [false, 'Cancellation fee, billed separately'],
  ])(
    'a cancelled job with a fee settled %s reads "%s" to the operator, nothing to the mechanic',
    (settled, note) => {
      const cancelled = {
        ...matched,
        status: 'CANCELLED' as const,
        cancellationFee: { cents: 7_500, settled },
      };
      expect(moneyRow(cancelled, 'OPERATOR', 'To pay')).toEqual({
        label: 'To pay',
        value: '$75',
        notes: [note],
      });
      expect(moneyRow(cancelled, 'MECHANIC', 'To pay')).toBeUndefined();
      expect(moneyRow(cancelled, 'MECHANIC', 'You keep')).toBeUndefined();
    },
  );

  it.each<[Partial<Job>, string]>([
    [{ feePct: 14, feeLevelName: 'Top Rated' }, 'Top Rated: 14% fee on labour and call-out; none on parts'],
    // A fee below 15 % is not a level: the answer names the level when it has one.
    [{ feePct: 12, feeLevelName: null }, 'After the 12% fee on labour and call-out; none on parts'],
    [{ feePct: 8, feeLevelName: 'Proven' }, 'Proven: 8% fee on labour and call-out; none on parts'],
    [{ feePct: 15, feeLevelName: null }, 'After the 15% fee on labour and call-out; none on parts'],
    [
      { feePct: 20, feeLevelName: null, partsCents: 8_000 },
      'After the 20% fee on labour and call-out; $80 parts paid to you in full',
    ],
    [
      { feePct: 0, deductionLabel: 'card processing' },
      'After card processing on the whole job. No platform fee: the owner pays ours.',
    ],
  ])('the mechanic keeps, with %j: %s', (fields, note) => {
    expect(keepNote({ ...matched, ...fields })).toBe(note);
  });
});
