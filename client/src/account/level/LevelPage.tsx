// Where the mechanic stands on the ladder: the level, what it keeps, the next rung, the whole
// ladder and the latest reviews; a mechanic who qualifies asks for Elite here.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useAction } from '../../ui/useAction';
import { oneDecimal } from '../../core/api/apiRoutes';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { Icon } from '../../ui/Icon';
import { levelTier, nextLevelSentence, payoutSpeedShort } from '../../ui/levels/ladderText';
import { StarRow } from './StarRow';

const reviewDay = (iso: string) =>
  new Date(iso).toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' });
const graceDay = (iso: string) =>
  new Date(iso).toLocaleDateString(undefined, { month: 'short', day: 'numeric' });

/** How far the mechanic is towards the next rung, 0 to 1. */
export function levelProgress(summary: RatingSummary): number {
  const next = summary.next;
  if (!next || next.minJobs <= 0) return 1;
  return Math.min(1, (summary.jobs ?? 0) / next.minJobs);
}

export function LevelPage({ api, summary: initial }: { api: ApiClient; summary: RatingSummary }) {
  const [summary, setSummary] = useState(initial);
  const action = useAction();
  const { busy: asking, error } = action;
  const ladder = summary.ladder ?? [];
  const keepPct = 100 - (summary.levelFeePct ?? summary.feePct);
  const processing = summary.processing !== undefined;
  const tier = levelTier(ladder, summary.level);
  const here = ladder.findIndex((rung) => rung.level === summary.level);
  const jobs = summary.jobs ?? 0;
  const elite = summary.elite;
  const eliteWithinReach = elite?.qualifies === true && !elite.approved;
  const next = summary.next;

  async function askForElite() {
    await action.run(() => api.requestElite(), {
      onSuccess: () =>
        setSummary((s) => ({
          ...s,
          elite: { qualifies: true, approved: false, ...s.elite, requested: true },
        })),
    });
  }

  const nextPayouts = next ? ladder.find((rung) => rung.level === next.level)?.payouts : undefined;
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

      <section className="lvl-next" aria-label="Next step">
        {next ? (
          <>
            <p className="lvl-next-head">
              {'Next: '}
              <strong>{next.name}</strong>
              {processing ? (
                nextPayouts !== undefined && (
                  <span className="lvl-share">{`paid ${payoutSpeedShort(nextPayouts).toLowerCase()}`}</span>
                )
              ) : (
                <span className="lvl-share">{`keep ${100 - next.feePct}%`}</span>
              )}
            </p>
            <progress
              className="lvl-bar"
              max={next.minJobs}
              value={Math.min(jobs, next.minJobs)}
              aria-label={`Jobs towards ${next.name}`}
              style={{ ['--fill' as string]: `${Math.round(levelProgress(summary) * 100)}%` }}
            />
            <p className="lvl-terms">
              {`${Math.min(jobs, next.minJobs)} of ${next.minJobs} jobs`}
              {next.needsStars && ` · ${oneDecimal(next.minRating)} ★ or better`}
            </p>
          </>
        ) : (
          <p className="lvl-next-head">
            <strong>Top of the ladder</strong>
          </p>
        )}
        <p className="section-note">{nextLevelSentence(summary, eliteWithinReach)}</p>
        {eliteWithinReach &&
          (elite?.requested ? (
            <p className="notice" role="status">
              You&apos;ve asked for Elite. Dispatch is reviewing it, and you&apos;ll be told either way.
            </p>
          ) : (
            <button type="button" disabled={asking} onClick={() => void askForElite()}>
              {asking ? 'Asking…' : 'Request Elite'}
            </button>
          ))}
        {error && (
          <p className="error" role="alert">
            {error}
          </p>
        )}
      </section>

      {summary.graceUntil !== undefined && (
        <p className="notice lvl-grace">
          {`Your stars are below this level's mark. You keep it until ${graceDay(summary.graceUntil)} to bring them back up.`}
        </p>
      )}

      {ladder.length > 0 && (
        <section className="lvl-ladder" aria-labelledby="ladder-heading">
          <h2 id="ladder-heading">The ladder</h2>
          <ol>
            {ladder.map((rung, i) => {
              const state = here >= 0 && i < here ? 'done' : i === here ? 'here' : 'ahead';
              const terms =
                (rung.minJobs === 0 ? 'To start' : `${rung.minJobs}+ jobs`) +
                (rung.minRating > 0 ? ` · ${oneDecimal(rung.minRating)} ★` : '');
              return (
                <li
                  key={rung.level}
                  className={`lvl-step ${state} tier-${Math.min(i, 3)}`}
                  aria-current={state === 'here' ? 'step' : undefined}
                >
                  <span className="lvl-mark" aria-hidden="true">
                    {state === 'done' ? <Icon name="check" size={14} /> : i + 1}
                  </span>
                  <span className="lvl-step-text">
                    <span className="lvl-step-name">
                      {rung.name}
                      {state === 'here' && <em> You</em>}
                    </span>
                    <span className="lvl-step-terms">{terms}</span>
                  </span>
                  <span className="lvl-step-pay">{payoutSpeedShort(rung.payouts)}</span>
                </li>
              );
            })}
          </ol>
        </section>
      )}

      {summary.recent.length > 0 && (
        <section className="lvl-reviews" aria-labelledby="reviews-heading">
          <h2 id="reviews-heading">What operators said</h2>
          <ul className="plain-list">
            {summary.recent.map((review) => (
              <li key={review.id} className="lvl-review">
                <StarRow value={review.rating} size={14} />
                <p>{review.comment ? `“${review.comment}”` : 'No comment left.'}</p>
                <p className="meta">{reviewDay(review.at)}</p>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
