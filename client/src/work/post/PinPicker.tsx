// A small map on which the operator drops a pin on the aircraft: centred on the pin or the
// airport, one draggable aircraft marker, a tap moving it there. Without an airport or a pin there
// is no map, only a note; a map that cannot start leaves the address to stand for the place.
import { useEffect, useId, useLayoutEffect, useRef, useState } from 'react';
import type { GeoPoint } from '../../core/api/records/board';
import { documentTheme } from '../../ui/theme';
import { mapStyle } from '../../ui/map/mapStyle';
import { useMapTheme } from '../../ui/map/mapControls';
import type { MapMarker } from '../../ui/map/mapLibrary';
import { pinElement } from '../../ui/map/streetMapFit';
import { useLibraryMap } from '../../ui/map/useLibraryMap';
import { cameraMotion } from '../../ui/reducedMotion';
import { useAction } from '../../ui/useAction';
import { nudgedPin, pinPlaceText } from './pinNudge';
import { ErrorLine } from '../../ui/ErrorLine';

export const PIN_ZOOM = 14;
export const PIN_EASE_MS = 300;
export const NO_AIRPORT_NOTE = 'Choose the airport above, then drop a pin on the aircraft.';
export const MAP_FAILED_NOTE = 'The map could not load here. Your mechanic gets the address above instead.';
export const PIN_DROPPED_NOTE = "Pin dropped. Your mechanic's directions and map go to it.";
export const PIN_KEYS_HINT = 'Arrow keys move the pin; with Shift, further.';

export type LocateResult = GeoPoint | { problem: string };

export interface PinPickerProps {
  airport: GeoPoint | null;
  /** The code as typed, upper-cased. */
  airportCode: string;
  value: GeoPoint | null;
  onChange: (point: GeoPoint | null) => void;
  onLocate?: () => Promise<LocateResult>;
}

const lngLat = (point: GeoPoint): [number, number] => [point.longitude, point.latitude];
const pointOf = ({ lng, lat }: { lng: number; lat: number }): GeoPoint => ({ latitude: lat, longitude: lng });
const samePoint = (a: GeoPoint | null, b: GeoPoint | null) =>
  a === b || (a !== null && b !== null && a.latitude === b.latitude && a.longitude === b.longitude);

export function pinStatusText(pinned: boolean, code: string): string {
  if (pinned) return PIN_DROPPED_NOTE;
  return `Tap the map or drag the pin onto the aircraft. Until you do, the middle of ${code || 'the airport'} stands in.`;
}

/** The map itself, mounted only while a map is wanted; it goes with the map when unmounted. */
function PinMap(props: PinPickerProps & { start: GeoPoint }) {
  const hintId = useId();
  // Where the pin went, told after a move from the keyboard.
  const [place, setPlace] = useState('');
  const propsRef = useRef(props);
  useLayoutEffect(() => {
    propsRef.current = props;
  });
  const containerRef = useRef<HTMLDivElement>(null);
  const markerRef = useRef<MapMarker | null>(null);
  // Where the map last put the marker for the airport and for the pin, to tell what changed.
  const shown = useRef<{ airport: GeoPoint | null; pin: GeoPoint | null }>({ airport: null, pin: null });

  const { mapRef, ready, failed } = useLibraryMap(containerRef, {
    options: () => ({
      style: mapStyle(documentTheme()),
      center: lngLat(propsRef.current.start),
      zoom: PIN_ZOOM,
    }),
    created(map, library) {
      const { start, airport, value } = propsRef.current;
      const marker = new library.Marker({ element: pinElement('aircraft', 'The aircraft'), draggable: true })
        .setLngLat(lngLat(start))
        .addTo(map);
      marker.on('dragend', () => propsRef.current.onChange(pointOf(marker.getLngLat())));
      // The pin takes the focus and moves with the arrow keys, which then never reach the map.
      const pin = marker.getElement();
      pin.tabIndex = 0;
      pin.setAttribute('role', 'button');
      pin.setAttribute('aria-describedby', hintId);
      pin.addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const moved = nudgedPin(pointOf(marker.getLngLat()), event.key, event.shiftKey);
        if (!moved) return;
        event.preventDefault();
        event.stopPropagation();
        marker.setLngLat(lngLat(moved));
        const { airport: middle, airportCode, onChange } = propsRef.current;
        setPlace(pinPlaceText(moved, middle, airportCode));
        onChange(moved);
      });
      map.on('click', (event: { lngLat: { lng: number; lat: number } }) => {
        marker.setLngLat([event.lngLat.lng, event.lngLat.lat]);
        propsRef.current.onChange(pointOf(event.lngLat));
      });
      markerRef.current = marker;
      shown.current = { airport, pin: value };
    },
    removed() {
      markerRef.current = null;
    },
  });
  useMapTheme(mapRef, () => mapStyle(documentTheme()));

  const { airport, value } = props;
  useEffect(() => {
    const map = mapRef.current;
    const marker = markerRef.current;
    if (!ready || !map || !marker) return;
    const before = shown.current;
    shown.current = { airport, pin: value };
    if (!samePoint(before.pin, value)) {
      const target = value ?? airport;
      if (!target) return;
      marker.setLngLat(lngLat(target));
      map.easeTo({ center: lngLat(target), ...cameraMotion(true, PIN_EASE_MS) });
    } else if (!samePoint(before.airport, airport) && airport && !value) {
      map.jumpTo({ center: lngLat(airport), zoom: PIN_ZOOM });
      marker.setLngLat(lngLat(airport));
    }
  }, [ready, mapRef, airport, value]);

  if (failed) return <p className="pin-picker-note">{MAP_FAILED_NOTE}</p>;
  return (
    <div className="street-map-wrap pin-picker-map">
      <div
        ref={containerRef}
        className="street-map"
        role="application"
        aria-label={`Map around ${props.airportCode}: tap where the aircraft is`}
      />
      <span id={hintId} hidden>
        {PIN_KEYS_HINT}
      </span>
      <p className="visually-hidden" aria-live="polite">
        {place}
      </p>
    </div>
  );
}

export function PinPicker(props: PinPickerProps) {
  const { airport, airportCode, value, onChange, onLocate } = props;
  const looking = useAction();
  const locating = looking.busy;
  const [problem, setProblem] = useState<string | null>(null);

  const start = value ?? airport;
  if (!start) return <p className="pin-picker-note">{NO_AIRPORT_NOTE}</p>;

  async function locate() {
    if (!onLocate) return;
    setProblem(null);
    await looking.run(onLocate, {
      onSuccess: (found) => ('problem' in found ? setProblem(found.problem) : onChange(found)),
    });
  }

  return (
    <div className="pin-picker">
      <PinMap {...props} start={start} />
      <p className="pin-picker-note" role="status">
        {pinStatusText(value !== null, airportCode)}
      </p>
      <ErrorLine className="pin-picker-note" text={problem} />
      <div className="pin-picker-actions">
        {onLocate && (
          <button
            type="button"
            className="pin-picker-button"
            // Not disabled while it looks: a disabled button would drop the focus to the page.
            {...looking.control()}
            onClick={() => void locate()}
          >
            {locating ? 'Finding you…' : "I'm at the aircraft: use my location"}
          </button>
        )}
        {value && (
          <button type="button" className="pin-picker-button quiet" onClick={() => onChange(null)}>
            Remove the pin
          </button>
        )}
      </div>
    </div>
  );
}
