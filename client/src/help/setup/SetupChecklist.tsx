// The settings page "Get set up": every getting-started step of the user's role, with the one to
// do next put forward and a button on each open step.
import { actionControl } from '../../ui/actionControl';
import '../help.css';
import { nextStep, progressPercent, setupDoneText, setupProgress, type SetupStep } from './setupSteps';
import { useSetupSteps, type SetupHookProps } from './useSetupSteps';

export type SetupChecklistProps = SetupHookProps;

const ALL_SET_MECHANIC = "You're all set. Jobs near you will reach you as they're posted.";
const ALL_SET_OTHER =
  "You're all set. Post a job whenever an aircraft needs a mechanic, grounded today or booked for a later day.";

function StepItem({
  step,
  position,
  next,
  running,
}: {
  step: SetupStep;
  position: number;
  next: boolean;
  running: string | null;
}) {
  const className = step.done ? 'setup-step done' : next ? 'setup-step next' : 'setup-step';
  const line = step.done ? setupDoneText(step.id) : (step.problem ?? step.waiting ?? step.why);
  const action = !step.done ? step.action : undefined;
  return (
    <li className={className}>
      <span className="setup-mark" aria-hidden="true">
        {step.done ? '✓' : position}
      </span>
      <div className="setup-body">
        <p className="setup-title">
          {step.title}
          {step.optional && <span className="setup-optional"> · recommended</span>}
          {step.done && <span className="sr-only"> (done)</span>}
        </p>
        <p className={step.problem && !step.done ? 'setup-why setup-problem' : 'setup-why'}>{line}</p>
        {action && (
          <button
            type="button"
            className={next ? undefined : 'secondary'}
            {...actionControl(running !== null)}
            onClick={() => void action.run()}
          >
            {running === action.label ? 'Opening…' : action.label}
          </button>
        )}
      </div>
    </li>
  );
}

export function SetupChecklist(props: SetupChecklistProps) {
  const { steps, ready, notice, running } = useSetupSteps(props);
  if (!ready) return <p className="lede">Loading…</p>;
  const progress = setupProgress(steps);
  const mechanic = props.me?.mechanic != null;
  const next = nextStep(steps);
  const percent = progressPercent(progress);
  return (
    <div className="setup">
      <p className="setup-progress-line">
        {progress.complete
          ? mechanic
            ? ALL_SET_MECHANIC
            : ALL_SET_OTHER
          : `${progress.done} of ${progress.total} done. Each step below has its own button.`}
      </p>
      <div
        className="setup-bar"
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={progress.total}
        aria-valuenow={progress.done}
        aria-label="Setup progress"
      >
        <span className="setup-fill" style={{ width: `${percent}%` }} />
      </div>
      {notice && (
        <p className="setup-notice" role="status">
          {notice}
        </p>
      )}
      <ol className="setup-steps">
        {steps.map((step, index) => (
          <StepItem key={step.id} step={step} position={index + 1} next={step === next} running={running} />
        ))}
      </ol>
      {mechanic && (
        <section className="setup-note" aria-labelledby="setup-charter">
          <h2 id="setup-charter">Taking charter or airline work?</h2>
          <p>
            Part 135, Part 121 and air tour jobs are offered only to mechanics who hold their own
            FAA-registered drug and alcohol testing program. If that is you, choose Eligible under Work you
            take. If not, there is nothing to do here.
          </p>
          <button type="button" className="secondary" onClick={() => props.onOpenPage('work')}>
            Work you take
          </button>
        </section>
      )}
    </div>
  );
}

export default SetupChecklist;
