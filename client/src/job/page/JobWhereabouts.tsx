// Where the mechanic is on a matched job: the arrival time, and for the other side the approach
// on the map (or the wait for the mechanic's first location) while the mechanic is on the way.
import type { Job, ViewerRole } from '../../core/api/records/job';
import { ApproachView } from '../../ui/map/ApproachView';
import { WaitingForLocation } from '../../ui/map/WaitingForLocation';
import { ArrivalTime } from './JobBlocks';
import { liveArrival } from './jobText';

export interface JobWhereaboutsProps {
  job: Job;
  role: ViewerRole | null;
  /** The arrival time shown, if any. */
  arrival: string | null;
  now: number;
}

export function JobWhereabouts({ job, role, arrival, now }: JobWhereaboutsProps) {
  const mechanicName = job.mechanic?.fullName || 'Your mechanic';
  return (
    <>
      {arrival && (job.status === 'MATCHED' || job.status === 'EN_ROUTE') && (
        <ArrivalTime
          at={arrival}
          live={liveArrival(job) !== null}
          viewerIsMechanic={role === 'MECHANIC'}
          now={now}
        />
      )}
      {role !== 'MECHANIC' &&
        job.status === 'EN_ROUTE' &&
        job.aircraftLocation &&
        (job.mechanicPosition ? (
          <ApproachView
            mechanic={job.mechanicPosition}
            aircraft={job.aircraftLocation}
            airport={job.airport}
            name={mechanicName}
          />
        ) : (
          <WaitingForLocation aircraft={job.aircraftLocation} airport={job.airport} name={mechanicName} />
        ))}
    </>
  );
}
