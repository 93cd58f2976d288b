// The whole ladder, rung by rung: the ones behind the mechanic, the one they stand on, and the
// ones ahead with what each asks and how fast it pays.
import { oneDecimal } from '../../core/api/apiRoutes';
import type { LadderLevel, RatingSummary } from '../../core/api/records/workSettings';
import { Icon } from '../../ui/Icon';
import { payoutSpeedShort } from '../../ui/levels/ladderText';

export function LevelLadder({
  ladder,
  level,
}: {
  ladder: readonly LadderLevel[];
  level: RatingSummary['level'];
}) {
  const here = ladder.findIndex((rung) => rung.level === level);
  return (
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
  );
}
