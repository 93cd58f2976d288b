// A candidate's control to take a job open to the first qualified mechanic, with the first call's
// countdown.
import { actionControl } from '../../ui/actionControl';
import { useConfirm } from '../../ui/Dialog';
import type { ApiClient } from '../../core/api/apiClient';
import { useNow } from '../../ui/useNow';
import { CountdownButton } from '../../ui/jobs/CountdownButton';
import { countdownStep, firstCallSentence, secondsUntil } from '../../ui/jobs/firstCall';
import { SteppedStatus } from '../../ui/SteppedStatus';
import type { Job } from '../../core/api/records/job';
import type { JobAct } from '../page/jobAct';

export const ACCEPT_OFFLINE_TEXT =
  'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.';

export interface AcceptDockProps {
  job: Job;
  api: Pick<ApiClient, 'acceptJob'>;
  busy: string | null;
  act: JobAct;
  /** The sentence about a job beyond the mechanic's travel radius, or null. */
  beyondRadius: string | null;
}

export function AcceptDock({ job, api, busy, act, beyondRadius }: AcceptDockProps) {
  const firstCall = job.firstCall ?? null;
  const now = useNow(firstCall !== null);
  const seconds = firstCall ? secondsUntil(firstCall.until, now) : 0;
  const locked = firstCall !== null && !firstCall.mine && seconds > 0;

  const { ask, dialog } = useConfirm();
  const accept = async () => {
    if (beyondRadius && !(await ask({ title: `${beyondRadius} Accept it anyway?`, confirm: 'Accept it' })))
      return;
    void act(
      'accept',
      async () => {
        return (await api.acceptJob(job.id)).message;
      },
      ACCEPT_OFFLINE_TEXT,
    );
  };

  return (
    <div className="actions dock">
      {firstCall && seconds > 0 && (
        <p className="job-note">
          <SteppedStatus text={firstCallSentence(firstCall.mine, seconds)} step={countdownStep(seconds)} />
        </p>
      )}
      <CountdownButton
        seconds={busy !== 'accept' && locked ? seconds : 0}
        className="primary"
        disabled={locked}
        {...actionControl(busy !== null)}
        onClick={() => void accept()}
      >
        {busy === 'accept' ? 'Accepting…' : 'Accept this job'}
      </CountdownButton>
      {dialog}
    </div>
  );
}
