import { render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { keepEqual } from '../../core/api/keepEqual';
import type { FoundJob } from '../../core/api/records/desk';
import { formatDateTime } from '../../ui/format/time';
import { JobSearch } from './JobSearch';

vi.mock('../../ui/format/time', async (actual) => {
  const real = await actual<typeof import('../../ui/format/time')>();
  return { ...real, formatDateTime: vi.fn(real.formatDateTime) };
});

const found = (count: number): FoundJob[] =>
  Array.from({ length: count }, (_, i) => ({
    id: `job-${i + 1}`,
    tail: `N${i + 1}`,
    airport: 'KAPA',
    aircraft: 'Cessna 172S',
    mechanicName: null,
    postedAt: '2026-12-15T17:00:00.000Z',
    status: 'SUBMITTED',
    paymentStatus: 'UNPAID',
  }));

/** The search's answer as the next poll brings it: parsed afresh, then kept where unchanged. */
const polled = (before: FoundJob[], after: FoundJob[]) =>
  keepEqual(before, JSON.parse(JSON.stringify(after)) as FoundJob[]);

const search = (jobs: FoundJob[]) => (
  <JobSearch find="KAPA" found={jobs} onFind={() => undefined} onOpen={() => undefined} />
);

describe('JobSearch', () => {
  afterEach(() => vi.restoreAllMocks());

  it('draws only the matches on screen, each with its place among all of them', () => {
    // Every row stands 50 pixels high, from the top of a page the window shows 768 pixels of.
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(50);
    render(search(found(2000)));
    const rows = within(screen.getByRole('list')).getAllByRole('listitem');
    expect(rows.length).toBeLessThan(60);
    expect(rows[0]).toHaveAttribute('aria-posinset', '1');
    expect(rows[0]).toHaveAttribute('aria-setsize', '2000');
  });

  it('draws nothing for a poll that changed nothing, and only the changed row for one that did', () => {
    const first = found(5);
    const { rerender } = render(search(first));
    vi.mocked(formatDateTime).mockClear();

    const same = polled(first, found(5));
    rerender(search(same));
    expect(formatDateTime).not.toHaveBeenCalled();

    const changed = found(5);
    changed[3] = { ...changed[3], mechanicName: 'Dana Ruiz' };
    rerender(search(polled(same, changed)));
    expect(formatDateTime).toHaveBeenCalledTimes(1);
    expect(screen.getByText(/Cessna 172S · Dana Ruiz/)).toBeInTheDocument();
  });
});
