// The latest reviews operators left the mechanic.
import type { RecentReview } from '../../core/api/records/workSettings';
import { StarRow } from './StarRow';

const reviewDay = (iso: string) =>
  new Date(iso).toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' });

export function RecentReviews({ reviews }: { reviews: readonly RecentReview[] }) {
  return (
    <section className="lvl-reviews" aria-labelledby="reviews-heading">
      <h2 id="reviews-heading">What operators said</h2>
      <ul className="plain-list">
        {reviews.map((review) => (
          <li key={review.id} className="lvl-review">
            <StarRow value={review.rating} size={14} />
            <p>{review.comment ? `“${review.comment}”` : 'No comment left.'}</p>
            <p className="meta">{reviewDay(review.at)}</p>
          </li>
        ))}
      </ul>
    </section>
  );
}
