import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { errorResponse } from '../../../test/fakeFetch';
import { clientFixture } from '../../../test/fixtures';
import { ok, routeFetch } from '../../../test/routeFetch';
import { MechanicProfile, starsText } from './MechanicProfile';
import type { MechanicPublicProfile } from '../../core/api/records/job';

const profile = (fields: Partial<MechanicPublicProfile> = {}): MechanicPublicProfile => ({
  fullName: 'Mia Torres',
  homeBase: 'KAPA',
  serviceRadius: '50 mi',
  ratings: 'A&P',
  isIA: true,
  isAvailable: true,
  yearsExperience: 1,
  reviewCount: 2,
  avgRating: 4.5,
  topRated: false,
  claims: [{ label: 'Rotorcraft' }, { label: 'Turbines', strong: true }],
  certificateVerified: true,
  reviews: [{ id: 'r1', rating: 4, comment: 'Quick and tidy.', at: '2026-12-01T17:00:00.000Z' }],
  ...fields,
});

function renderProfile(answer: () => Response | 'offline') {
  const { api } = clientFixture(routeFetch({ 'GET /mechanics/m-1': answer }).fetch);
  render(<MechanicProfile api={api} id="m-1" onBack={() => {}} />);
}

describe('MechanicProfile', () => {
  it('shows the facts, claims and reviews', async () => {
    renderProfile(ok(profile()));
    expect(await screen.findByRole('heading', { name: 'Mia Torres' })).toBeInTheDocument();
    for (const text of [
      'KAPA · 50 mi',
      'A&P · Inspection Authorization',
      'Available',
      '1 year',
      '4.5 of 5 · 2 reviews',
      'Rotorcraft · Turbines',
      '★★★★☆',
      'Quick and tidy.',
    ]) {
      expect(screen.getByText(text)).toBeInTheDocument();
    }
    expect(screen.queryByText(/self-reported/)).not.toBeInTheDocument();
  });

  it('warns about a self-reported certificate and reads "None yet" without reviews', async () => {
    renderProfile(ok(profile({ certificateVerified: false, reviewCount: 0, avgRating: null, reviews: [] })));
    expect(
      await screen.findByText(/is self-reported and has not been independently confirmed/),
    ).toBeInTheDocument();
    expect(screen.getByText('None yet')).toBeInTheDocument();
    expect(screen.queryByText('Recent reviews')).not.toBeInTheDocument();
  });

  it.each([
    ['offline', () => 'offline' as const, 'No connection. The profile needs one to load.'],
    ['missing', () => errorResponse(404, 'not_found', 'No.'), 'This profile is not available.'],
    ['broken', () => errorResponse(500, 'internal', 'Boom.'), 'The profile could not be loaded.'],
  ])('a failed load (%s) says why', async (_, answer, text) => {
    renderProfile(answer);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Mechanic' })).toBeInTheDocument();
  });

  it.each([
    [5, '★★★★★'],
    [1, '★☆☆☆☆'],
    [7, '★★★★★'],
  ])('rating %i reads %s', (rating, text) => {
    expect(starsText(rating)).toBe(text);
  });
});
