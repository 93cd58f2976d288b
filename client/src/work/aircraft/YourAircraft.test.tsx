import { describe, expect, it, vi } from 'vitest';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { FleetAircraft, UpcomingDirective } from '../../core/api/records/board';
import { clientFixture } from '../../../test/fixtures';
import { errorResponse } from '../../../test/fakeFetch';
import { ok, routeFetch } from '../../../test/routeFetch';
import { dueText } from './DirectiveRow';
import { overdueText, spendText, YourAircraft } from './YourAircraft';

const ad = (fields: Partial<UpcomingDirective> = {}): UpcomingDirective => ({
  id: 'ad-1',
  adNumber: '2011-10-09',
  description: 'Fuel selector valve',
  method: '',
  compliedAt: null,
  nextDueAt: '2027-03-03T12:00:00.000Z',
  nextDueAtHours: null,
  overdueByDate: false,
  requestId: 'job-1',
  ...fields,
});

const plane = (fields: Partial<FleetAircraft> = {}): FleetAircraft => ({
  tail: 'N3141M',
  makeModel: 'Cessna 172S',
  jobs: 3,
  totalCents: 84_000,
  costedJobs: 2,
  lastWorkedAt: null,
  latestTimeInService: null,
  upcomingAds: [],
  ...fields,
});

describe('the aircraft page', () => {
  it.each([
    [{ nextDueAtHours: 1200 }, 'Next due: Mar 3, 2027 or 1200 hr in service'],
    [{ overdueByDate: true }, 'Was due: Mar 3, 2027'],
    [{ nextDueAt: null, nextDueAtHours: 3500 }, 'Next due: 3500 hr in service'],
    [{ nextDueAt: null }, 'Next due not stated'],
  ])('words a directive %j as %j', (fields, text) => {
    expect(dueText(ad(fields))).toBe(text);
  });

  it('counts overdue directives and costed jobs in words', () => {
    expect(overdueText(1)).toBe('1 recurring directive has passed the next-due date recorded here.');
    expect(overdueText(2)).toBe('2 recurring directives have passed the next-due date recorded here.');
    expect(spendText(plane())).toBe('$840 (2 of 3 costed)');
    expect(spendText(plane({ costedJobs: 3 }))).toBe('$840');
  });

  it('raises an overdue directive, adds the hours line, and opens the job it was recorded on', async () => {
    const { fetch } = routeFetch({
      'GET /me/aircraft': ok({
        scopeNotice: 'Only work done here.',
        truncated: true,
        aircraft: [
          plane({
            upcomingAds: [
              ad({ overdueByDate: true }),
              ad({ id: 'ad-2', nextDueAt: null, nextDueAtHours: 3500 }),
              ad({ id: 'ad-3', nextDueAt: undefined, nextDueAtHours: 3600 }),
            ],
          }),
        ],
      }),
    });
    const onOpenJob = vi.fn();
    render(<YourAircraft api={clientFixture(fetch).api} onOpenJob={onOpenJob} onBack={() => {}} />);
    expect((await screen.findByRole('alert')).textContent).toContain(overdueText(1));
    expect(screen.getByText('Directive overdue')).toBeTruthy();
    expect(screen.getByText(/oldest are not reflected below/)).toBeTruthy();
    expect(
      screen.getAllByText("Hours-based: compare against your aircraft's current time in service."),
    ).toHaveLength(2);
    await userEvent.click(screen.getAllByRole('button', { name: 'see the job' })[0]!);
    expect(onOpenJob).toHaveBeenCalledWith('job-1');
  });

  it('says that no directives recorded does not mean none are due, and shows a failed load', async () => {
    const good = routeFetch({
      'GET /me/aircraft': ok({ scopeNotice: '', truncated: false, aircraft: [plane()] }),
    });
    const { unmount } = render(
      <YourAircraft api={clientFixture(good.fetch).api} onOpenJob={() => {}} onBack={() => {}} />,
    );
    expect(await screen.findByText('That does not mean none are due.')).toBeTruthy();
    unmount();
    const bad = routeFetch({ 'GET /me/aircraft': () => errorResponse(500, 'internal') });
    render(<YourAircraft api={clientFixture(bad.fetch).api} onOpenJob={() => {}} onBack={() => {}} />);
    expect(await screen.findByText('Your aircraft could not be loaded.')).toBeTruthy();
  });
});
