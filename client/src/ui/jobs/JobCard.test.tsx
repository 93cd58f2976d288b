import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { JobCard } from './JobCard';
import { distanceSuffix, finishedLine } from './cardText';
import type { JobListItem } from '../../core/api/records/job';

const NOW = Date.parse('2026-06-15T18:00:00Z');

const job = (fields: Partial<JobListItem> = {}): JobListItem => ({
  id: 'job_1',
  tail: 'N123AB',
  status: 'SUBMITTED',
  urgency: 'GROUNDED_NOW',
  matchMode: 'FIRST',
  airport: 'KAPA',
  airportName: 'Centennial',
  aircraft: 'Cessna 172S',
  issue: 'Left mag drop 300 rpm',
  postedAt: new Date(NOW - 90 * 60_000).toISOString(),
  budgetCents: 45000,
  ...fields,
});

const placeLine = (container: HTMLElement) => container.querySelector('.meta.with-icon')!.textContent;
const foot = (container: HTMLElement) => container.querySelector('.job-foot')!.textContent;

describe('JobCard', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  it('draws a board card: urgency pill, place line, name, issue, posted time', () => {
    const onOpen = vi.fn();
    const { container } = render(<JobCard job={job()} onOpen={onOpen} />);
    const card = container.querySelector('li')!;
    expect(card.className).toBe('job job-card urgency-grounded_now');
    expect(card.querySelector('.job-head .urgency')).toHaveTextContent('Grounded now');
    expect(card.querySelector('.status')).toBeNull();
    expect(card.querySelector('.job-chevron')).toHaveAttribute('width', '18');
    expect(placeLine(container)).toBe('KAPA · Cessna 172S');
    expect(card.querySelector('.airport-name')).toHaveTextContent('Centennial');
    expect(card.querySelector('.wanted-line')).toBeNull();
    expect(card.querySelector('.issue.clamp')).toHaveTextContent('Left mag drop 300 rpm');
    expect(foot(container)).toBe('Posted 2 h ago');
    expect(card.querySelector('.job-note, .job-action, .choosing')).toBeNull();

    const tail = screen.getByRole('button', { name: 'N123AB' });
    expect(tail).toHaveClass('tail', 'link-tail', 'stretched');
    fireEvent.click(tail);
    expect(onOpen).toHaveBeenCalledWith('job_1');
  });

  it.each<[string, Partial<JobListItem>, number | null, string]>([
    ['kind of work', { workTypeTag: 'Annual' }, null, 'KAPA · Cessna 172S · Annual'],
    ['Part 135 without a tag', { part135: true }, null, 'KAPA · Cessna 172S · Part 135'],
    ['Part 135 with a tag', { part135: true, coveredTag: 'Part 91K' }, null, 'KAPA · Cessna 172S · Part 91K'],
    ['emergency maintenance', { emergencyMaintenance: true }, null, 'KAPA · Cessna 172S · Emergency maintenance'],
    ["the service's miles", { miles: 1234.5 }, null, 'KAPA · Cessna 172S · 1,235 mi away'],
    ['miles from you win', { miles: 40 }, 0.4, 'KAPA · Cessna 172S · under 1 mi from you'],
    ['beyond the radius', { miles: 140, beyondRadiusMiles: 100 }, null, 'KAPA · Cessna 172S · 140 mi away · beyond your radius'],
    ['everything', { workTypeTag: 'Avionics', part135: true, emergencyMaintenance: true, miles: 0 }, null,
      'KAPA · Cessna 172S · Avionics · Part 135 · Emergency maintenance · under 1 mi away'],
  ])('place line with %s', (_case, fields, fromYou, line) => {
    const { container } = render(<JobCard job={job(fields)} onOpen={() => {}} fromYou={fromYou} />);
    expect(placeLine(container)).toBe(line);
  }); // prettier-ignore

  it('marks a CHOOSE job still open as "Operator choosing"', () => {
    const { container, rerender } = render(<JobCard job={job({ matchMode: 'CHOOSE' })} onOpen={() => {}} />);
    expect(container.querySelector('.choosing')).toHaveTextContent('Operator choosing');
    rerender(<JobCard job={job({ matchMode: 'CHOOSE', status: 'MATCHED' })} onOpen={() => {}} />);
    expect(container.querySelector('.choosing')).toBeNull();
  });

  it('shows status, finished line, note, wanted days and an action on the own-jobs list', () => {
    const onOpen = vi.fn();
    const act = vi.fn();
    const { container } = render(
      <JobCard
        job={job({
          status: 'COMPLETE',
          urgency: 'SCHEDULING_AHEAD',
          wantedLine: 'Jun 20 to Jun 22, mornings',
          finishedAt: '2026-06-14T20:00:00Z',
          paymentStatus: 'UNPAID',
          budgetCents: 125050,
        })}
        onOpen={onOpen}
        showStatus
        note="Card declined"
        action={<button onClick={act}>Pay now</button>}
      />,
    );
    expect(container.querySelector('.job-head .status')).toHaveTextContent('Complete');
    expect(container.querySelector('.job-head .urgency')).toBeNull();
    expect(container.querySelector('.wanted-line')).toHaveTextContent('Jun 20 to Jun 22, mornings');
    expect(screen.getByRole('status')).toHaveClass('job-note');
    expect(foot(container)).toBe('Finished Jun 14 · $1,250.50 duePay now');
    fireEvent.click(screen.getByRole('button', { name: 'Pay now' }));
    expect(act).toHaveBeenCalledOnce();
    expect(onOpen).not.toHaveBeenCalled();
    expect(container.querySelector('.job-action')).toContainElement(
      screen.getByRole('button', { name: 'Pay now' }),
    );
  });

  it('falls back to the urgency word and posted time when the job has not finished', () => {
    const { container } = render(<JobCard job={job({ status: 'EN_ROUTE' })} onOpen={() => {}} showStatus />);
    expect(foot(container)).toBe('Grounded now · Posted 2 h ago');
  });

  it('renders text from the service as text, never as markup', () => {
    const { container } = render(
      <JobCard
        job={job({ tail: '<b>x</b>', issue: '<b>x</b>', aircraft: '<b>x</b>', airportName: '<img src=x>' })}
        onOpen={() => {}}
        note="<b>x</b>"
      />,
    );
    expect(container.querySelector('b, img')).toBeNull();
    expect(screen.getByRole('button', { name: '<b>x</b>' })).toBeInTheDocument();
    expect(container.querySelector('.issue')!.textContent).toBe('<b>x</b>');
  });
});

describe('finishedLine', () => {
  const done = { finishedAt: '2026-03-05T19:00:00Z', budgetCents: 8000 };
  it.each<[string, Parameters<typeof finishedLine>[0], string | null]>([
    ['not finished', { status: 'COMPLETE', budgetCents: 8000 }, null],
    ['cancelled', { ...done, status: 'CANCELLED', paymentStatus: 'REFUNDED' }, 'Cancelled Mar 5'],
    ['still running', { ...done, status: 'IN_PROGRESS' }, null],
    ['complete without a price', { ...done, status: 'COMPLETE', budgetCents: null }, 'Finished Mar 5'],
    ['paid', { ...done, status: 'COMPLETE', paymentStatus: 'PAID' }, 'Finished Mar 5 · $80 paid'],
    ['refunded', { ...done, status: 'COMPLETE', paymentStatus: 'REFUNDED' }, 'Finished Mar 5 · $80 refunded'],
    ['due', { ...done, status: 'COMPLETE', paymentStatus: 'UNPAID' }, 'Finished Mar 5 · $80 due'],
    ['no payment status', { ...done, status: 'COMPLETE' }, 'Finished Mar 5 · $80'],
  ])('%s', (_case, fields, line) => {
    expect(finishedLine(fields)).toBe(line);
  });
});

describe('distanceSuffix', () => {
  it.each([
    [12.4, null, ' · 12 mi away'],
    [12.4, 3.6, ' · 4 mi from you'],
    [null, 0, ' · under 1 mi from you'],
    [0.99, null, ' · under 1 mi away'],
    [1, null, ' · 1 mi away'],
    [null, null, ''],
    [undefined, undefined, ''],
  ])('miles %s, from you %s', (miles, fromYou, text) => {
    expect(distanceSuffix(miles, fromYou)).toBe(text);
  });
});
