// The level page of the settings area: the ladder view, or the older Top Rated view for a summary
// without a level.
import type { ApiClient } from '../../core/api/apiClient';
import { oneDecimal } from '../../core/api/apiRoutes';
import { useLoad } from '../../ui/useLoad';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { LevelPage } from './LevelPage';
import { StarRow } from './StarRow';

const reviews = (n: number) => `${n} review${n === 1 ? '' : 's'}`;

/** The Top Rated view's note. */
export function topRatedNote(summary: RatingSummary): string {
  const rule = summary.topRatedRule ?? { minRating: 0, minReviews: 0 };
  const x = summary.topRatedFeePct;
  const y = summary.feePct;
  const min = oneDecimal(rule.minRating);
  if (summary.topRated)
    return `You're Top Rated: you pay ${x}% instead of ${y}% on every job. Keep it at ${min} or better.`;
  if (summary.reviewCount === 0 || summary.avgRating === null)
    return `Top Rated mechanics pay ${x}% instead of ${y}%. It takes ${min} stars or better over ${rule.minReviews} reviews.`;
  if (summary.avgRating < rule.minRating)
    return `Top Rated starts at ${min}, and pays ${x}% instead of ${y}%. Every 5-star job brings it closer.`;
  const toGo = Math.max(0, rule.minReviews - summary.reviewCount);
  return `${toGo} more review${toGo === 1 ? '' : 's'} at this standard and you're Top Rated: ${x}% instead of ${y}% on every job.`;
}

function TopRatedView({ summary }: { summary: RatingSummary }) {
  const none = summary.reviewCount === 0 || summary.avgRating === null;
  return (
    <section className="section lvl-top-rated" aria-labelledby="top-rated-heading">
      <h2 id="top-rated-heading" className={summary.topRated ? 'top-rated' : undefined}>
        {summary.topRated ? 'Top Rated' : 'Your rating'}
      </h2>
      <p className="lede">
        {none ? 'No reviews yet' : `${oneDecimal(summary.avgRating!)} ★ · ${reviews(summary.reviewCount)}`}
      </p>
      <p className="section-note">{topRatedNote(summary)}</p>
      <ul className="plain-list">
        {summary.recent.map((review) => (
          <li key={review.id}>
            <StarRow value={review.rating} size={14} />
            {review.comment && <p>{`“${review.comment}”`}</p>}
          </li>
        ))}
      </ul>
    </section>
  );
}

export function LevelAndRating({ api }: { api: ApiClient }) {
  const { data: summary } = useLoad(() => api.myRating(), [api]);

  if (!summary) return null;
  if (summary.level && summary.levelName) return <LevelPage api={api} summary={summary} />;
  return <TopRatedView summary={summary} />;
}
