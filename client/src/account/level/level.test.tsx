import { describe, expect, it } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { dataResponse, errorResponse } from '../../../test/fakeFetch';
import { clientFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { LADDER } from '../../../test/fixtures/ladder';
import { LevelAndRating, topRatedNote } from './LevelAndRating';
import { StarRow } from './StarRow';

const apiWith = (routes: RouteAnswers) => clientFixture(routeFetch(routes).fetch).api;

function summary(fields: Partial<RatingSummary> = {}): RatingSummary {
  return {
    level: 'PROVEN',
    levelName: 'Proven',
    feePct: 10,
    jobs: 3,
    avgRating: 4.64,
    reviewCount: 7,
    recent: [
      { id: 'r1', rating: 5, comment: 'Quick and tidy.', at: '2026-12-02T18:00:00Z' },
      { id: 'r2', rating: 4, comment: '', at: '2026-11-20T18:00:00Z' },
    ],
    ladder: LADDER,
    next: {
      level: 'TOP_RATED',
      name: 'Top Rated',
      minJobs: 10,
      minRating: 4.8,
      jobsToGo: 7,
      needsStars: true,
      feePct: 8,
    },
    elite: { qualifies: false, approved: false, requested: false },
    ...fields,
  };
}

const show = async (answer: RatingSummary, extra: RouteAnswers = {}) => {
  render(<LevelAndRating api={apiWith({ 'GET /me/rating': ok(answer), ...extra })} />);
  return screen.findByText('Your level');
};

describe('LevelPage', () => {
  it('shows the hero, the figures and the bar towards the next rung', async () => {
    await show(summary());
    expect(screen.getByText('90%')).toBeInTheDocument();
    expect(screen.getByText('keep 92%')).toBeInTheDocument();
    const bar = screen.getByRole('progressbar', { name: 'Jobs towards Top Rated' });
    expect(bar).toHaveAttribute('value', '3');
    expect(bar).toHaveAttribute('max', '10');
    expect(bar.getAttribute('style')).toContain('--fill: 30%');
    expect(screen.getByText('3 of 10 jobs · 4.8 ★ or better')).toBeInTheDocument();
    expect(screen.getByText('7 more jobs, and 4.8 stars or better, for Top Rated.')).toBeInTheDocument();
    expect(screen.getByRole('img', { name: '4.6 out of 5 stars' })).toBeInTheDocument();
    expect(screen.getByText('“Quick and tidy.”')).toBeInTheDocument();
    expect(screen.getByText('No comment left.')).toBeInTheDocument();
  });

  it('fills the bar and caps the count once the jobs pass the next rung', async () => {
    await show(summary({ jobs: 12, next: { ...summary().next!, jobsToGo: 0, needsStars: false } }));
    expect(screen.getByRole('progressbar').getAttribute('style')).toContain('--fill: 100%');
    expect(screen.getByText('10 of 10 jobs')).toBeInTheDocument();
  });

  it('shows a full bar for a next rung without a job count', async () => {
    await show(summary({ next: { ...summary().next!, minJobs: 0 } }));
    expect(screen.getByRole('progressbar').getAttribute('style')).toContain('--fill: 100%');
  });

  it('at the top reads the top of the ladder, with no bar', async () => {
    await show(summary({ level: 'ELITE', levelName: 'Elite', next: null }));
    expect(screen.getByText('Top of the ladder')).toBeInTheDocument();
    expect(
      screen.getByText('The top level. Keep your stars where they are to stay here.'),
    ).toBeInTheDocument();
    expect(screen.queryByRole('progressbar')).toBeNull();
  });

  it('marks the ladder done, here and ahead; in processing mode it speaks of payout speed', async () => {
    await show(summary({ processing: '2.9% + 30¢', payouts: 'twice a week' }));
    expect(screen.getByText(/less card processing \(2\.9% \+ 30¢\); no platform fee/)).toBeInTheDocument();
    expect(screen.getByText('paid 2× a week')).toBeInTheDocument();
    expect(screen.getByText('Parts paid when approved')).toBeInTheDocument();
    const steps = screen.getAllByRole('listitem').filter((li) => li.classList.contains('lvl-step'));
    expect(steps.map((li) => li.className)).toEqual([
      'lvl-step done tier-0',
      'lvl-step here tier-1',
      'lvl-step ahead tier-2',
      'lvl-step ahead tier-3',
    ]);
    expect(steps[1]).toHaveAttribute('aria-current', 'step');
    expect(steps[0]).toHaveTextContent('CertifiedTo start');
    expect(steps[3]).toHaveTextContent('4Elite50+ jobs · 4.5 ★Instantly');
  });

  it('asks for Elite once; a refusal leaves the button with its line', async () => {
    let refuse = true;
    await show(
      summary({
        jobs: 60,
        next: { ...summary().next!, jobsToGo: 0 },
        elite: { qualifies: true, approved: false, requested: false },
      }),
      {
        'POST /me/level/elite': () =>
          refuse ? errorResponse(409, 'conflict', 'Not yet.') : dataResponse(null),
      },
    );
    expect(
      screen.getByText('Your jobs and stars reach Elite. Elite is by request, and dispatch reviews it.'),
    ).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Request Elite' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Not yet.');
    refuse = false;
    await userEvent.click(screen.getByRole('button', { name: 'Request Elite' }));
    expect(await screen.findByText(/You've asked for Elite/)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Request Elite' })).toBeNull();
  });

  it('names the grace day', async () => {
    await show(summary({ graceUntil: '2027-01-15T12:00:00Z' }));
    expect(
      screen.getByText(
        "Your stars are below this level's mark. You keep it until Jan 15 to bring them back up.",
      ),
    ).toBeInTheDocument();
  });
});

describe('the Top Rated view and the failed load', () => {
  const older = (fields: Partial<RatingSummary>) =>
    summary({
      level: undefined,
      levelName: undefined,
      topRatedFeePct: 8,
      feePct: 10,
      topRatedRule: { minRating: 4.8, minReviews: 10 },
      ...fields,
    });

  it.each([
    [
      { topRated: true },
      "You're Top Rated: you pay 8% instead of 10% on every job. Keep it at 4.8 or better.",
    ],
    [
      { reviewCount: 0, avgRating: null },
      'Top Rated mechanics pay 8% instead of 10%. It takes 4.8 stars or better over 10 reviews.',
    ],
    [
      { avgRating: 4.5 },
      'Top Rated starts at 4.8, and pays 8% instead of 10%. Every 5-star job brings it closer.',
    ],
    [
      { avgRating: 4.9, reviewCount: 9 },
      "1 more review at this standard and you're Top Rated: 8% instead of 10% on every job.",
    ],
  ])('words %j', (fields, note) => {
    expect(topRatedNote(older(fields))).toBe(note);
  });

  it('is drawn without a level, and nothing is drawn when the load fails', async () => {
    render(
      <LevelAndRating api={apiWith({ 'GET /me/rating': ok(older({ avgRating: 4.9, reviewCount: 1 })) })} />,
    );
    expect(await screen.findByRole('heading', { name: 'Your rating' })).toBeInTheDocument();
    expect(screen.getByText('4.9 ★ · 1 review')).toBeInTheDocument();
  });

  it('draws nothing when the load fails', async () => {
    const fake = routeFetch({ 'GET /me/rating': () => errorResponse(500, 'internal', 'x') });
    const { container } = render(<LevelAndRating api={clientFixture(fake.fetch).api} />);
    await waitFor(() => expect(fake.calls).toHaveLength(1));
    expect(container).toBeEmptyDOMElement();
  });

  it('StarRow fills stars to the nearest whole', () => {
    render(<StarRow value={3.5} />);
    const row = screen.getByRole('img', { name: '3.5 out of 5 stars' });
    expect(row.querySelectorAll('.on')).toHaveLength(4);
  });
});
