import type { MechanicPublicProfile } from '../../core/api/records/job';

/** "No reviews yet", or the average with one decimal and the count. */
export function reviewLine(profile: Pick<MechanicPublicProfile, 'reviewCount' | 'avgRating'>): string | null {
  if (!profile.reviewCount || profile.avgRating === null || profile.avgRating === undefined) return null;
  const count = profile.reviewCount;
  return `${profile.avgRating.toFixed(1)} · ${count} review${count === 1 ? '' : 's'}`;
}
