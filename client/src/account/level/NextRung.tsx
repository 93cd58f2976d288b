// The next step up the ladder: the rung, how far the mechanic is towards it, and, for a mechanic
// who qualifies, the request for Elite.
import { oneDecimal } from '../../core/api/apiRoutes';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { nextLevelSentence, payoutSpeedShort } from '../../ui/levels/ladderText';
import { ErrorLine } from '../../ui/ErrorLine';

/** How far the mechanic is towards the next rung, 0 to 1. */
export function levelProgress(summary: RatingSummary): number {
  const next = summary.next;
  if (!next || next.minJobs <= 0) return 1;
  return Math.min(1, (summary.jobs ?? 0) / next.minJobs);
}

export interface NextRungProps {
  summary: RatingSummary;
  asking: boolean;
  error: string | null;
  onAskForElite: () => void;
}

export function NextRung({ summary, asking, error, onAskForElite }: NextRungProps) {
  const ladder = summary.ladder ?? [];
  const processing = summary.processing !== undefined;
  const jobs = summary.jobs ?? 0;
  const elite = summary.elite;
  const eliteWithinReach = elite?.qualifies === true && !elite.approved;
  const next = summary.next;
  const nextPayouts = next ? ladder.find((rung) => rung.level === next.level)?.payouts : undefined;
  return (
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
          <button type="button" disabled={asking} onClick={onAskForElite}>
            {asking ? 'Asking…' : 'Request Elite'}
          </button>
        ))}
      <ErrorLine text={error} />
    </section>
  );
}
