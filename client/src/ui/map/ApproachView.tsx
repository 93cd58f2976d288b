// The operator's view of the mechanic coming: a street map (or the radar when maps cannot load),
// the distance, the arrival time and how fresh the last position is.
import type { GeoPoint } from '../../core/location/position';
import { milesBetween } from '../../core/location/position';
import { openMapPoint } from '../../core/device/directions';
import { firstName } from '../format/text';
import { Icon } from '../Icon';
import type { MechanicPosition } from '../../core/api/records/job';
import {
  AT_THE_FIELD_MILES,
  arrivalClockText,
  arrivalText,
  freshnessText,
  milesText,
  minutesSince,
  minutesUntil,
} from './approachText';
import { Radar } from './Radar';
import { StreetMap } from './StreetMap';
import { useNow } from '../useNow';

export const APPROACH_CLOCK_MS = 15_000;

export interface ApproachViewProps {
  mechanic: MechanicPosition;
  aircraft: GeoPoint;
  /** The airport's ident. */
  airport: string;
  /** The mechanic's full name. */
  name: string;
}

export function ApproachView({ mechanic, aircraft, airport, name }: ApproachViewProps) {
  const now = useNow(true, APPROACH_CLOCK_MS);
  const first = firstName(name);
  const miles = milesBetween(mechanic, aircraft);
  const atField = miles < AT_THE_FIELD_MILES;
  const position = { latitude: mechanic.latitude, longitude: mechanic.longitude };

  return (
    <div className="approach">
      <StreetMap
        aircraft={aircraft}
        mechanic={position}
        aircraftLabel={airport}
        mechanicLabel={first}
        fallback={
          <Radar aircraft={aircraft} mechanic={position} miles={miles} airport={airport} first={first} />
        }
      />
      <div className="approach-text">
        <p className="approach-miles">{milesText(miles)}</p>
        {mechanic.etaAt && !atField && (
          <p className="approach-eta">
            {arrivalText(minutesUntil(mechanic.etaAt, now))} · arriving about{' '}
            {arrivalClockText(mechanic.etaAt)}
          </p>
        )}
        <p className="muted">{freshnessText(first, minutesSince(mechanic.at, now))}</p>
        <Legend airport={airport} mechanic={first} />
        <button
          type="button"
          className="secondary"
          onClick={() => void openMapPoint(position, { label: first, directions: false })}
        >
          <Icon name="pin" size={18} /> See on map
        </button>
      </div>
    </div>
  );
}

/** The dots of the aircraft and, when given, the mechanic. */
export function Legend({ airport, mechanic }: { airport: string; mechanic?: string }) {
  return (
    <ul className="legend">
      <li>
        <span className="dot aircraft" aria-hidden="true" /> {airport}
      </li>
      {mechanic !== undefined && (
        <li>
          <span className="dot mechanic" aria-hidden="true" /> {mechanic}
        </li>
      )}
    </ul>
  );
}
