// The assigned mechanic's next step on the job, at the foot of the tracker.
import type { ApiClient } from '../core/apiClient';
import { oneGoodFix } from '../core/location/devicePosition';
import { CLOSE_OUT, mechanicNextStep } from '../ui/jobs/tracker';
import type { Job } from '../ui/jobs/types';
import { startSharingAfterEnRoute } from '../ui/map/positionSink';
import type { JobAct } from './jobAct';
import { OFFLINE_NOTHING_CHANGED } from './jobText';

/** Takes one good fix and starts work with it; without one, sends nothing and says why. */
export async function startWorkWithFix(api: ApiClient, jobId: string): Promise<string | null> {
  const result = await oneGoodFix();
  if (!result.ok) {
    return `${result.reason} Starting work needs your location, once, to show the operator you're at the aircraft.`;
  }
  const { latitude, longitude, accuracyM, at } = result.fix;
  await api.advanceJob(jobId, 'IN_PROGRESS', { latitude, longitude, accuracyM, at });
  return null;
}

/** The line shown once a summary was filed and there is no step left. */
export function paymentLine(job: Pick<Job, 'paymentStatus' | 'payoutSent'>): string {
  if (job.paymentStatus === 'PAID') {
    return job.payoutSent === false
      ? 'Paid. Your share is held for you until your payout setup is finished (Account → Set up payouts), or dispatch sends it.'
      : 'Paid. Your share is on its way to your bank through Stripe; Earnings has the breakdown.';
  }
  if (job.paymentStatus === 'REFUNDED') return 'This payment was refunded to the operator.';
  return 'Not paid yet. This changes to Paid once the operator pays.';
}

export interface NextStepPanelProps {
  job: Job;
  api: ApiClient;
  busy: string | null;
  act: JobAct;
  onCloseOut: () => void;
}

export function NextStepPanel({ job, api, busy, act, onCloseOut }: NextStepPanelProps) {
  const step = mechanicNextStep(job.status, job.closedOut);
  if (!step) {
    if (!job.closedOut) return null;
    return (
      <div className="next-step">
        <p className="moved">{paymentLine(job)}</p>
      </div>
    );
  }

  const start = () => act('start', () => startWorkWithFix(api, job.id), OFFLINE_NOTHING_CHANGED);
  const press = () => {
    if (step.next === CLOSE_OUT) {
      onCloseOut();
      return;
    }
    if (step.next === 'EN_ROUTE') {
      void act(
        'enroute',
        async () => {
          await api.advanceJob(job.id, 'EN_ROUTE');
          void startSharingAfterEnRoute(api, job.id);
        },
        OFFLINE_NOTHING_CHANGED,
      );
      return;
    }
    void start();
  };
  const updating = busy === 'enroute' || busy === 'start';
  return (
    <div className="next-step">
      <button type="button" className="primary big" disabled={busy !== null} onClick={press}>
        {updating ? 'Updating…' : step.label}
      </button>
      {job.status === 'MATCHED' && (
        <button type="button" className="skip" disabled={busy !== null} onClick={() => void start()}>
          Already at the aircraft? Start work
        </button>
      )}
    </div>
  );
}
