// A mechanic's public profile, as the service answers for GET /mechanics/{id}.

export interface MechanicClaim {
  label: string;
  strong?: boolean | null;
}

export interface MechanicReview {
  id: string;
  rating: number;
  comment?: string | null;
  at: string;
}

export interface MechanicPublicProfile {
  fullName: string;
  homeBase?: string | null;
  serviceRadius?: string | null;
  ratings?: string | null;
  isIA?: boolean | null;
  isAvailable?: boolean | null;
  yearsExperience?: number | null;
  reviewCount: number;
  avgRating: number | null;
  topRated?: boolean | null;
  claims?: MechanicClaim[] | null;
  certificateVerified?: boolean | null;
  reviews?: MechanicReview[] | null;
}

/** "No reviews yet", or the average with one decimal and the count. */
export function reviewLine(profile: Pick<MechanicPublicProfile, 'reviewCount' | 'avgRating'>): string | null {
  if (!profile.reviewCount || profile.avgRating === null || profile.avgRating === undefined) return null;
  const count = profile.reviewCount;
  return `${profile.avgRating.toFixed(1)} · ${count} review${count === 1 ? '' : 's'}`;
}
