// The earnings explainer for mechanics: the ladder of levels, how soon each level is paid, a
// worked climb and what a mechanic keeps of an example job. Blocks rise into place as they come
// into view; with reduced motion everything shows at once.
import '../help.css';
import { useState } from 'react';
import type { LadderLevel } from '../../core/api/records/workSettings';
import {
  climbSteps,
  dollarsText,
  EXAMPLE_JOB,
  exampleKeepCents,
  groupLevelsByPayout,
  joinWithAnd,
  levelTagline,
  payoutWord,
  processingText,
} from '../../ui/levels/ladderText';
import { CountUp, LadderMotionStyles, Reveal } from './motion';
import { LadderScene } from './TutorialScene';

export const HOW_YOU_EARN_HEADING = 'Your whole quote, paid sooner as you climb';

export interface HowYouEarnProps {
  /** The ladder, bottom rung first; at least one rung. */
  levels: readonly LadderLevel[];
  onApply?: () => void;
  /** The heading's element id, for a dialog that is labelled by it. */
  headingId?: string;
}

const EXAMPLE_TOTAL = EXAMPLE_JOB.labourCents + EXAMPLE_JOB.partsCents;

export function HowYouEarn({ levels, onApply, headingId = 'how-you-earn' }: HowYouEarnProps) {
  const [picked, setPicked] = useState<string | null>(null);
  const top = levels[levels.length - 1];
  const processing = processingText(top);
  const [percentPart, fixedPart] = processing.split(' + ');
  const groups = groupLevelsByPayout(levels);
  const pickedGroup = groups.find((group) => group.word === picked);
  const keep = exampleKeepCents(top);

  return (
    <div className="how-you-earn">
      <LadderMotionStyles />
      <Reveal className="ladder-intro">
        <p className="eyebrow lm-up">For mechanics</p>
        <h2 id={headingId} className="lm-up" style={{ ['--i' as string]: 1 }}>
          {HOW_YOU_EARN_HEADING}
        </h2>
        <p className="lm-up" style={{ ['--i' as string]: 2 }}>
          {`There's no platform fee on mechanics: you keep your whole quote, less card processing (${processing}). Every finished job and every good review moves you up a level, and you're paid sooner.`}
        </p>
        <LadderScene scene="levels" levels={levels} />
      </Reveal>

      <Reveal className="ladder-stats">
        <div className="lm-up">
          <strong className="lm-num">0%</strong>
          <span>platform fee on you</span>
        </div>
        <div className="lm-up" style={{ ['--i' as string]: 1 }}>
          <strong className="lm-num">{percentPart}</strong>
          <span>{`${fixedPart ? `+ ${fixedPart} ` : ''}card processing, all that comes off`}</span>
        </div>
        <div className="lm-up" style={{ ['--i' as string]: 2 }}>
          <strong>{payoutWord(top.payouts)}</strong>
          <span>{`payouts at ${top.name}`}</span>
        </div>
      </Reveal>

      <Reveal className="ladder-block">
        <h3 className="ladder-heading">
          <span className="ladder-step">1</span> The levels
        </h3>
        <ul className="ladder-cards" aria-label="Levels" tabIndex={0}>
          {levels.map((rung, i) => {
            const best = i === levels.length - 1;
            const lit = picked !== null && payoutWord(rung.payouts) === picked;
            const classes = ['ladder-card', 'lm-up', best ? 'best lm-glow' : '', lit ? 'lit' : '']
              .filter(Boolean)
              .join(' ');
            return (
              <li key={rung.name} className={classes} style={{ ['--i' as string]: i }}>
                <span className="ladder-badge">{rung.name}</span>
                <p className="ladder-tagline">{levelTagline(i, levels.length)}</p>
                <dl>
                  <dt>Paid</dt>
                  <dd>{payoutWord(rung.payouts)}</dd>
                  <dt>Jobs done</dt>
                  <dd>{rung.minJobs === 0 ? 'None' : rung.minJobs}</dd>
                  <dt>Stars</dt>
                  <dd>{rung.minJobs === 0 ? 'Any' : `${rung.minRating.toFixed(1)}★`}</dd>
                </dl>
              </li>
            );
          })}
        </ul>
        <p className="ladder-swipe muted">{`Swipe to see all ${levels.length}.`}</p>
      </Reveal>

      <Reveal className="ladder-block">
        <h3 className="ladder-heading">
          <span className="ladder-step">2</span> Get paid sooner
        </h3>
        <LadderScene scene="paid" />
        <div className="ladder-pills" role="group" aria-label="Payout speeds">
          {groups.map((group) => (
            <button
              key={group.word}
              type="button"
              className="ladder-pill"
              aria-pressed={picked === group.word}
              onClick={() => setPicked((current) => (current === group.word ? null : group.word))}
            >
              {group.word}
            </button>
          ))}
        </div>
        <p className="ladder-payout-line">
          {pickedGroup
            ? `${joinWithAnd(pickedGroup.levels)}: paid ${pickedGroup.full}, straight to your bank through Stripe.`
            : 'Paid straight to your bank through Stripe. Start weekly; the higher you climb, the sooner it lands.'}
        </p>
      </Reveal>

      <Reveal className="ladder-block">
        <h3 className="ladder-heading">
          <span className="ladder-step">3</span> A mechanic&apos;s climb
        </h3>
        <p className="muted">Example, using today&apos;s rates</p>
        <ol className="ladder-journey">
          {climbSteps(levels).map((step, i) => (
            <li key={step.level} className="lm-up" style={{ ['--i' as string]: i }}>
              <span className="journey-when">
                <strong>{step.when}</strong>
                <span>{step.status}</span>
              </span>
              <span className="journey-level">
                <strong>{step.level}</strong>
                <span>{step.detail}</span>
              </span>
            </li>
          ))}
        </ol>
      </Reveal>

      <Reveal className="ladder-result">
        <p>
          {`The same ${dollarsText(EXAMPLE_TOTAL)} job (${dollarsText(EXAMPLE_JOB.labourCents)} labour and call-out, ${dollarsText(EXAMPLE_JOB.partsCents)} parts), what you keep`}
        </p>
        <p className="ladder-figure">
          <CountUp
            to={keep}
            ms={1600}
            delay={350}
            format={(value) => (value === keep ? dollarsText(keep) : `$${Math.round(value / 100)}`)}
          />
        </p>
        <p>At every level, after card processing. The owner pays our service fee on top.</p>
        {onApply && (
          <button type="button" className="ladder-apply" onClick={onApply}>
            Apply now
          </button>
        )}
      </Reveal>

      <p className="ladder-note muted">
        Card processing is the only thing taken off, on the whole job, parts included. Stars count over your
        last 20 reviews. Drop below your level&apos;s stars and you keep it for 30 days to bring them back up.
      </p>
    </div>
  );
}
