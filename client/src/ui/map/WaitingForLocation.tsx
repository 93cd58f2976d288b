// The view before the mechanic's first position has come.
import type { GeoPoint } from '../../core/location/position';
import { firstName } from '../format/text';
import { Legend } from './ApproachView';
import { StreetMap } from './StreetMap';

export interface WaitingForLocationProps {
  aircraft: GeoPoint;
  airport: string;
  name: string;
}

export function WaitingForLocation({ aircraft, airport, name }: WaitingForLocationProps) {
  return (
    <div className="approach">
      <StreetMap aircraft={aircraft} mechanic={null} aircraftLabel={airport} mechanicLabel="" />
      <div className="approach-text">
        <p className="approach-miles">On the way</p>
        <p className="muted">
          {`Waiting for ${firstName(name)}'s location. They appear on the map as soon as their phone shares it.`}
        </p>
        <Legend airport={airport} />
      </div>
    </div>
  );
}
