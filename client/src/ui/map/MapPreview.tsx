// The desk's preview of what an operator sees, with a pretend mechanic driving in. Nothing here is
// sent or stored.
import { useState } from 'react';
import { milesBetween, type PositionFix } from '../../core/location/position';
import { useInterval } from '../../core/api/polling';
import { ApproachView } from './ApproachView';
import { destinationPoint } from './mapMath';

export const PREVIEW_START_MILES = 14;
export const PREVIEW_BEARING = 225;
export const PREVIEW_STEP_MS = 1_500;
export const PREVIEW_STEP_MILES = 0.35;
const PREVIEW_SWING_DEGREES = 35;

export const PREVIEW_AIRPORTS = [
  { ident: 'KAPA', name: 'Centennial, Denver', latitude: 39.5701, longitude: -104.8494 },
  { ident: 'KTEB', name: 'Teterboro, New Jersey', latitude: 40.8501, longitude: -74.0608 },
  { ident: 'KVNY', name: 'Van Nuys, Los Angeles', latitude: 34.2098, longitude: -118.4899 },
  { ident: 'KFXE', name: 'Fort Lauderdale Executive', latitude: 26.1973, longitude: -80.1707 },
] as const;

type PreviewAirport = (typeof PREVIEW_AIRPORTS)[number];

/** The pretend mechanic: swings from 225 to 260 degrees as it closes in. */
export function previewPosition(airport: PreviewAirport, milesLeft: number, movedAt: number): PositionFix {
  const bearing = PREVIEW_BEARING + (1 - milesLeft / PREVIEW_START_MILES) * PREVIEW_SWING_DEGREES;
  const point = destinationPoint(airport, milesLeft, bearing);
  return { ...point, accuracyM: 12, at: new Date(movedAt).toISOString() };
}

/** One pretend move: 0.35 miles closer, never below 0. */
export function previewStep(milesLeft: number): number {
  return Math.max(0, milesLeft - PREVIEW_STEP_MILES);
}

export function MapPreview() {
  const [airport, setAirport] = useState<PreviewAirport>(PREVIEW_AIRPORTS[0]);
  const [milesLeft, setMilesLeft] = useState(PREVIEW_START_MILES);
  const [running, setRunning] = useState(true);
  const [movedAt, setMovedAt] = useState(() => Date.now());

  const arrived = milesLeft === 0;
  // At 0 miles the drive is over: it stops until started over.
  const moving = running && !arrived;

  useInterval(
    () => {
      setMilesLeft(previewStep);
      setMovedAt(Date.now());
    },
    moving,
    PREVIEW_STEP_MS,
  );

  const startOver = () => {
    setMilesLeft(PREVIEW_START_MILES);
    setRunning(true);
    setMovedAt(Date.now());
  };

  const position = previewPosition(airport, milesLeft, movedAt);

  return (
    <div className="map-preview">
      <div className="map-preview-controls">
        <label>
          Airport
          <select
            value={airport.ident}
            onChange={(event) => {
              const chosen = PREVIEW_AIRPORTS.find((a) => a.ident === event.target.value);
              if (chosen) setAirport(chosen);
              startOver();
            }}
          >
            {PREVIEW_AIRPORTS.map((a) => (
              <option key={a.ident} value={a.ident}>
                {`${a.ident} - ${a.name}`}
              </option>
            ))}
          </select>
        </label>
        <button
          type="button"
          className="secondary small"
          onClick={arrived ? startOver : () => setRunning((r) => !r)}
        >
          {arrived ? 'Drive again' : running ? 'Pause' : 'Resume'}
        </button>
        <button type="button" className="link-button" onClick={startOver}>
          Start over
        </button>
        <p className="muted">
          {`A pretend mechanic, ${milesBetween(position, airport)} mi out. Nothing here is real or saved.`}
        </p>
      </div>
      <ApproachView
        key={airport.ident}
        mechanic={{ latitude: position.latitude, longitude: position.longitude, at: position.at }}
        aircraft={airport}
        airport={airport.ident}
        name="Sample Mechanic"
      />
    </div>
  );
}
