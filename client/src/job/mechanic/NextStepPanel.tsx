// The assigned mechanic's next step on the job, at the foot of the tracker.
import { useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { oneGoodFix } from '../../core/location/devicePosition';
import { actionControl } from '../../ui/actionControl';
import { CLOSE_OUT, mechanicNextStep } from '../../ui/jobs/tracker';
import type { Job } from '../../core/api/records/job';
import { startSharingAfterEnRoute } from '../../ui/map/positionSink';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { watchForArrival, watchForSettingOff } from './positionWatch';

export const MOVED_TEXT = "You're moving, so we marked you on the way and told the operator.";
/** Said as soon as work is to start: the device's position can take up to 15 s to come. */
export const FINDING_TEXT = 'Finding you…';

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

/**
 * Marks the mechanic on the way, once, when the device shows they have set off. While another
 * action on the job runs it waits for the next fix, so that nothing is sent beside it.
 */
function useSettingOff(job: Job, api: ApiClient, act: JobAct, busy: string | null): boolean {
  const [moved, setMoved] = useState(false);
  const fired = useRef(false);
  const latestAct = useRef(act);
  const latestBusy = useRef(busy);
  useEffect(() => {
    latestAct.current = act;
    latestBusy.current = busy;
  });
  const matched = job.status === 'MATCHED';
  const jobId = job.id;
  useEffect(() => {
    if (!matched || fired.current) return undefined;
    return watchForSettingOff(() => {
      if (fired.current) return true;
      if (latestBusy.current !== null) return false;
      fired.current = true;
      setMoved(true);
      void latestAct.current(
        'enroute',
        async () => {
          await api.advanceJob(jobId, 'EN_ROUTE');
        },
        OFFLINE_NOTHING_CHANGED,
      );
      return true;
    });
  }, [matched, jobId, api]);
  return moved;
}

/** Whether the device has come within reach of the aircraft while on the way (for the panel's life). */
function useArrival(job: Job): boolean {
  const [arrived, setArrived] = useState(false);
  const onTheWay = job.status === 'EN_ROUTE';
  const latitude = job.aircraftLocation?.latitude;
  const longitude = job.aircraftLocation?.longitude;
  useEffect(() => {
    if (!onTheWay || latitude === undefined || longitude === undefined) return undefined;
    return watchForArrival({ latitude, longitude }, () => setArrived(true));
  }, [onTheWay, latitude, longitude]);
  return onTheWay && arrived;
}

export function NextStepPanel({ job, api, busy, act, onCloseOut }: NextStepPanelProps) {
  const moved = useSettingOff(job, api, act, busy);
  const arrived = useArrival(job);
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
  const highlighted = arrived && step.next === 'IN_PROGRESS';
  return (
    <div className="next-step">
      {highlighted && <p className="arrived">{`You're at ${job.airport}. At the aircraft?`}</p>}
      <button
        type="button"
        className={highlighted ? 'primary big is-arrived' : 'primary big'}
        {...actionControl(busy !== null, updating)}
        onClick={press}
      >
        {updating ? 'Updating…' : step.label}
      </button>
      {job.status === 'MATCHED' && (
        <button
          type="button"
          className="skip"
          {...actionControl(busy !== null, busy === 'start')}
          onClick={() => void start()}
        >
          Already at the aircraft? Start work
        </button>
      )}
      {moved && <p className="moved">{MOVED_TEXT}</p>}
      {/* On the page before it speaks, so the search for a position is told as it starts. */}
      <p className="moved" role="status">
        {busy === 'start' ? FINDING_TEXT : ''}
      </p>
    </div>
  );
}
