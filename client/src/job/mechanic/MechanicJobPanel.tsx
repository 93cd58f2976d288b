// "Your job": what the assigned mechanic does beside the next step while the job is under way:
// directions to the aircraft, live location on the way, the arrival time the operator sees, and
// asking for more money with the history of those asks.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { DirectionsPlace } from '../../core/device/directions';
import type { Job } from '../../core/api/records/job';
import { ShareLocationPanel } from '../../ui/map/ShareLocationPanel';
import { AskForMorePanel } from '../money/AskForMorePanel';
import { DirectionsButton } from './DirectionsButton';
import type { JobAct } from '../page/jobAct';
import { liveArrival, OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { PriceChangeHistory } from '../money/PriceChangeHistory';
import { minutesChipLabel } from '../money/quoteEntry';
import { Field } from '../../ui/Field';
import { actionControl } from '../../ui/actionControl';

export const ETA_CHOICES_MIN = [15, 30, 45, 60, 90] as const;

export interface MechanicJobPanelProps {
  job: Job;
  api: ApiClient;
  busy: string | null;
  act: JobAct;
  /** The job page's notice as it stands. */
  notice?: string | null;
}

/** The address as it stands when it names its place, else followed by the airport's name. */
export function addressWithAirport(address: string, airportName: string): string {
  return address.includes(',') ? address : `${address}, ${airportName}`;
}

function directionsTo(job: Job): { place: DirectionsPlace; label: string } | null {
  if (!job.aircraftLocation && !job.locationAddress) return null;
  const pinned = job.aircraftPinned === true;
  const address = job.locationAddress
    ? addressWithAirport(job.locationAddress, job.airportName || job.airport)
    : null;
  return {
    place: { point: job.aircraftLocation ?? null, pinned, address, airport: job.airport },
    label: pinned || address ? 'Directions to the aircraft' : `Directions to ${job.airport}`,
  };
}

function ArrivalChoice({ job, api, busy, act }: MechanicJobPanelProps) {
  const [picking, setPicking] = useState(false);
  const [at, setAt] = useState('');
  // The chip whose time was sent last: pressed while the job's arrival time is that time.
  const [sent, setSent] = useState<{ minutes: number; at: number } | null>(null);
  const etaAt = job.etaAt ? Date.parse(job.etaAt) : null;
  const setEta = (time: Date) =>
    act(
      'eta',
      async () => {
        await api.setEta(job.id, time);
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <div className="arrival-choice">
      <p className="field-label" id="arriving-in-label">
        When will you be there?
      </p>
      <div className="chips" role="group" aria-label="Arriving in">
        {ETA_CHOICES_MIN.map((minutes) => (
          <button
            key={minutes}
            type="button"
            className="chip"
            aria-pressed={sent?.minutes === minutes && sent.at === etaAt}
            {...actionControl(busy !== null, busy === 'eta' && sent?.minutes === minutes)}
            onClick={() => {
              const time = new Date(Date.now() + minutes * 60_000);
              setSent({ minutes, at: time.getTime() });
              void setEta(time);
            }}
          >
            {minutesChipLabel(minutes)}
          </button>
        ))}
        <button
          type="button"
          className={picking ? 'chip on' : 'chip'}
          aria-expanded={picking}
          onClick={() => setPicking((p) => !p)}
        >
          Pick a time
        </button>
      </div>
      <p className="meta">The operator sees this on their job.</p>
      {/* A time worked out from the shared position is not one she told: there is nothing to clear. */}
      {job.etaAt && liveArrival(job) === null && (
        <button
          type="button"
          className="link-button"
          {...actionControl(busy !== null, busy === 'eta-clear')}
          onClick={() =>
            void act(
              'eta-clear',
              async () => {
                await api.setEta(job.id, null);
              },
              OFFLINE_NOTHING_CHANGED,
            )
          }
        >
          Clear the ETA
        </button>
      )}
      {picking && (
        <form
          className="pick-time"
          onSubmit={(event) => {
            event.preventDefault();
            if (at !== '' && busy === null) void setEta(new Date(at));
          }}
        >
          <Field label="Arriving at">
            <input type="datetime-local" value={at} onChange={(event) => setAt(event.target.value)} />
          </Field>
          <button type="submit" disabled={at === ''} {...actionControl(busy !== null, busy === 'eta')}>
            {busy === 'eta' ? 'Saving…' : 'Tell the operator'}
          </button>
        </form>
      )}
    </div>
  );
}

export function MechanicJobPanel(props: MechanicJobPanelProps) {
  const { job, api, busy, act } = props;
  const { status } = job;
  if (status !== 'MATCHED' && status !== 'EN_ROUTE' && status !== 'IN_PROGRESS') return null;
  const directions = status !== 'IN_PROGRESS' ? directionsTo(job) : null;
  return (
    <section className="section your-job" aria-labelledby="your-job-head">
      <h2 id="your-job-head">Your job</h2>
      {directions && <DirectionsButton to={directions.place} label={directions.label} />}
      {status === 'EN_ROUTE' && <ShareLocationPanel api={api} jobId={job.id} said={props.notice} />}
      {status !== 'IN_PROGRESS' && <ArrivalChoice {...props} />}
      {job.budgetCents !== null && job.budgetCents !== undefined && (
        <AskForMorePanel job={job} api={api} busy={busy} act={act} />
      )}
      <PriceChangeHistory changes={job.priceChanges ?? []} />
    </section>
  );
}
