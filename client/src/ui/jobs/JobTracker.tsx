import type { ReactNode } from 'react';
import { TRACKER_STEPS } from './labels';
import { trackerText, type TrackerInput } from './tracker';

type StepState = 'done' | 'now' | 'next';

export function JobTracker({ children, ...input }: TrackerInput & { children?: ReactNode }) {
  const { at, done, cancelled, headline, detail } = trackerText(input);
  const showBar = !cancelled && input.viewer !== 'candidate';
  const progress = done ? 'done' : (TRACKER_STEPS[at] ?? 'not started');
  return (
    <section className="tracker">
      {/* Only the words are read out as they change; the controls that follow are not. */}
      <div aria-live="polite">
        <p className="tracker-headline">{headline}</p>
        {detail !== '' && <p className="tracker-detail">{detail}</p>}
      </div>
      {showBar && (
        <ol className="tracker-bar" aria-label={`Progress: ${progress}`}>
          {TRACKER_STEPS.map((step, i) => {
            const state: StepState = done || i < at ? 'done' : i === at ? 'now' : 'next';
            return (
              <li
                key={step}
                className={`tracker-seg ${state}`}
                aria-current={state === 'now' ? 'step' : undefined}
              >
                <span className="tracker-fill" />
                <span className="tracker-label">{step}</span>
              </li>
            );
          })}
        </ol>
      )}
      {children}
    </section>
  );
}
