// Where the mechanic stands on the ladder: the level, what it keeps, the next rung, the whole
// ladder and the latest reviews; a mechanic who qualifies asks for Elite here.
import type { ApiClient } from '../../core/api/apiClient';
import { oneDecimal } from '../../core/api/apiRoutes';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { Icon } from '../../ui/Icon';
import { levelTier } from '../../ui/levels/ladderText';
import { LevelLadder } from './LevelLadder';
import { NextRung } from './NextRung';
import { RecentReviews } from './RecentReviews';
import { StarRow } from './StarRow';
import { useEliteRequest } from './useEliteRequest';

const graceDay = (iso: string) =>
  new Date(iso).toLocaleDateString(undefined, { month: 'short', day: 'numeric' });

export function LevelPage({ api, summary: initial }: { api: ApiClient; summary: RatingSummary }) {
  const { summary, asking, error, askForElite } = useEliteRequest(api, initial);
  const ladder = summary.ladder ?? [];
  const keepPct = 100 - (summary.levelFeePct ?? summary.feePct);
  const processing = summary.processing !== undefined;
  const tier = levelTier(ladder, summary.level);
  const jobs = summary.jobs ?? 0;
  return (
    <div className="lvl">
      <section className={`lvl-hero tier-${tier}`} aria-label="Your level">
        <span className="lvl-medal">
          <Icon name={tier >= 2 ? 'star' : 'shield'} size={34} filled={tier >= 2} />
        </span>
        <p className="lvl-eyebrow">Your level</p>
        <p className="lvl-name">{summary.levelName}</p>
        {processing ? (
          <p className="lvl-keep words">
            <strong>Your whole quote</strong>
            {` less card processing (${summary.processing}); no platform fee`}
          </p>
        ) : (
          <p className="lvl-keep">
            <strong>{`${keepPct}%`}</strong> of labour and call-out is yours
          </p>
        )}
        <p className="lvl-chips">
          <span className="lvl-chip">
            <Icon name="clock" size={16} />
            {` Paid ${summary.payouts ?? 'weekly'}`}
          </span>
          <span className="lvl-chip">
            <Icon name="wrench" size={16} />
            {processing ? 'Parts paid when approved' : 'All parts are yours'}
          </span>
        </p>
      </section>

      <dl className="lvl-stats">
        <div>
          <dt>Jobs done</dt>
          <dd>{jobs}</dd>
        </div>
        <div>
          <dt>Rating</dt>
          <dd>
            {summary.avgRating === null ? (
              'New'
            ) : (
              <>
                {oneDecimal(summary.avgRating)} <StarRow value={summary.avgRating} size={12} />
              </>
            )}
          </dd>
        </div>
        <div>
          <dt>Reviews</dt>
          <dd>{summary.reviewCount}</dd>
        </div>
      </dl>

      <NextRung summary={summary} asking={asking} error={error} onAskForElite={() => void askForElite()} />
      {summary.graceUntil !== undefined && (
        <p className="notice lvl-grace">
          {`Your stars are below this level's mark. You keep it until ${graceDay(summary.graceUntil)} to bring them back up.`}
        </p>
      )}

      {ladder.length > 0 && <LevelLadder ladder={ladder} level={summary.level} />}
      {summary.recent.length > 0 && <RecentReviews reviews={summary.recent} />}
    </div>
  );
}
