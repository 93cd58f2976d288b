// What an operator sees of the mechanic on a job: base, ratings, availability, experience, checks
// and recent reviews.
import type { ApiClient } from '../../core/api/apiClient';
import { errorText, type ErrorWords } from '../../core/api/apiError';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { useLoad } from '../../ui/useLoad';
import { formatDateTime } from '../../ui/format/time';
import { plural } from '../page/jobText';
import type { MechanicPublicProfile, MechanicReview } from '../../core/api/records/job';
import '../page/jobPage.css';

export interface MechanicProfileProps {
  api: ApiClient;
  id: string;
  onBack: () => void;
}

const LOAD_WORDS: ErrorWords = {
  offline: 'No connection. The profile needs one to load.',
  notFound: 'This profile is not available.',
  failed: 'The profile could not be loaded.',
};

/** As many filled stars as the rating, hollow ones up to five. */
export function starsText(rating: number): string {
  const filled = Math.max(0, Math.min(5, Math.round(rating)));
  return '★'.repeat(filled) + '☆'.repeat(5 - filled);
}

function profileFacts(profile: MechanicPublicProfile): [string, string][] {
  const facts: [string, string][] = [];
  if (profile.homeBase) {
    facts.push(['Based at', [profile.homeBase, profile.serviceRadius].filter((part) => part).join(' · ')]);
  }
  facts.push(['Ratings', `${profile.ratings ?? ''}${profile.isIA ? ' · Inspection Authorization' : ''}`]);
  facts.push(['Now', profile.isAvailable ? 'Available' : 'Off duty']);
  if (typeof profile.yearsExperience === 'number') {
    facts.push(['Experience', plural(profile.yearsExperience, 'year')]);
  }
  const rated = profile.reviewCount > 0 && profile.avgRating !== null && profile.avgRating !== undefined;
  facts.push([
    'Reviews',
    rated
      ? `${(profile.avgRating ?? 0).toFixed(1)} of 5 · ${plural(profile.reviewCount, 'review')}`
      : 'None yet',
  ]);
  return facts;
}

function Review({ review }: { review: MechanicReview }) {
  return (
    <li className="msg">
      <p className="who">
        <span aria-label={`${review.rating} of 5 stars`}>{starsText(review.rating)}</span> ·{' '}
        {formatDateTime(review.at)}
      </p>
      {review.comment && <p>{review.comment}</p>}
    </li>
  );
}

export function MechanicProfile({ api, id, onBack }: MechanicProfileProps) {
  const loaded = useLoad(async () => await api.mechanic(id), [api, id]);
  const profile = loaded.data;
  const failure = loaded.status === 'failed' ? errorText(loaded.error, LOAD_WORDS) : null;

  const claims = profile?.claims ?? [];
  const reviews = profile?.reviews ?? [];
  return (
    <main className="shell with-tabs mechanic-profile">
      <ScreenHeader title={profile?.fullName ?? 'Mechanic'} onBack={onBack} />
      {failure && (
        <p className="stale" role="status">
          {failure}
        </p>
      )}
      {!profile && !failure && <p className="lede">Loading…</p>}
      {profile && (
        <>
          <dl className="facts grouped">
            {profileFacts(profile).map(([label, value]) => (
              <div key={label} className="fact">
                <dt>{label}</dt>
                <dd>{value}</dd>
              </div>
            ))}
          </dl>
          {claims.length > 0 && (
            <p className="meta profile-claims">{claims.map((c) => c.label).join(' · ')}</p>
          )}
          {profile.certificateVerified === false && (
            <p className="notice">
              Their certificate <em>number</em> is self-reported and has not been independently confirmed.
              Dispatch has reviewed and approved this account. Ask to see the certificate itself before work
              begins.
            </p>
          )}
          {reviews.length > 0 && (
            <section aria-labelledby="reviews-title">
              <h2 id="reviews-title" className="eyebrow">
                Recent reviews
              </h2>
              <ul className="thread">
                {reviews.map((review) => (
                  <Review key={review.id} review={review} />
                ))}
              </ul>
            </section>
          )}
        </>
      )}
    </main>
  );
}
