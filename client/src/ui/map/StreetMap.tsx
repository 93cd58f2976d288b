// A street map with the aircraft and, when there is one, the mechanic coming to it.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import type { GeoJSONSource } from 'maplibre-gl';
import type { GeoPoint } from '../../core/location/position';
import { documentTheme } from '../theme';
import {
  STILL_MAP_OPTIONS,
  addFoldedAttribution,
  disableTouchRotation,
  providePinRoom,
  useMapTheme,
} from './mapControls';
import { loadMapLibrary, type MapInstance, type MapLibrary, type MapMarker } from './mapLibrary';
import { mapStyle, pinsGeoJson } from './mapStyle';
import { RecenterButton } from './RecenterButton';
import { STREET_MAP_START_ZOOM, fitStreetMap, pinElement } from './streetMapFit';

export interface StreetMapProps {
  aircraft: GeoPoint;
  mechanic: GeoPoint | null;
  aircraftLabel: string;
  mechanicLabel: string;
  className?: string;
  /** Shown in the map's place, for good, when the map cannot start. */
  fallback?: ReactNode;
}

/** The aircraft first, the mechanic second, as the pins source wants them. */
function streetPins({ aircraft, mechanic, aircraftLabel, mechanicLabel }: StreetMapProps) {
  return pinsGeoJson(
    { latitude: aircraft.latitude, longitude: aircraft.longitude, label: aircraftLabel },
    mechanic ? { latitude: mechanic.latitude, longitude: mechanic.longitude, label: mechanicLabel } : null,
  );
}

const streetStyle = (props: StreetMapProps) => mapStyle(documentTheme(), streetPins(props));

const lngLat = (point: GeoPoint): [number, number] => [point.longitude, point.latitude];

export function StreetMap(props: StreetMapProps) {
  const { aircraftLabel, mechanicLabel, className, fallback = null } = props;
  const propsRef = useRef(props);
  const containerRef = useRef<HTMLDivElement>(null);
  const mapRef = useRef<MapInstance | null>(null);
  const libraryRef = useRef<MapLibrary | null>(null);
  const mechanicMarkerRef = useRef<MapMarker | null>(null);
  const [failed, setFailed] = useState(false);

  useLayoutEffect(() => {
    propsRef.current = props;
  });

  const style = useCallback(() => streetStyle(propsRef.current), []);
  useMapTheme(mapRef, style);

  useEffect(() => {
    let unmounted = false;
    let created: MapInstance | null = null;
    loadMapLibrary()
      .then((library) => {
        const container = containerRef.current;
        if (unmounted || !container) return;
        const p = propsRef.current;
        created = new library.Map({
          container,
          style: streetStyle(p),
          center: lngLat(p.aircraft),
          zoom: STREET_MAP_START_ZOOM,
          ...STILL_MAP_OPTIONS,
        });
        const map = created;
        disableTouchRotation(map);
        addFoldedAttribution(library, map, container);
        providePinRoom(map);
        new library.Marker({ element: pinElement('aircraft', p.aircraftLabel) })
          .setLngLat(lngLat(p.aircraft))
          .addTo(map);
        if (p.mechanic) {
          mechanicMarkerRef.current = new library.Marker({ element: pinElement('mechanic', p.mechanicLabel) })
            .setLngLat(lngLat(p.mechanic))
            .addTo(map);
        }
        fitStreetMap(map, p.aircraft, p.mechanic, false);
        mapRef.current = map;
        libraryRef.current = library;
      })
      .catch(() => {
        created?.remove();
        created = null;
        if (!unmounted) setFailed(true);
      });
    return () => {
      unmounted = true;
      created?.remove();
      mapRef.current = null;
      mechanicMarkerRef.current = null;
    };
  }, []);

  const mechanicLat = props.mechanic?.latitude;
  const mechanicLng = props.mechanic?.longitude;
  useEffect(() => {
    const map = mapRef.current;
    const library = libraryRef.current;
    if (!map || !library) return;
    const p = propsRef.current;
    map.getSource<GeoJSONSource>('pins')?.setData(streetPins(p));
    if (p.mechanic) {
      mechanicMarkerRef.current ??= new library.Marker({ element: pinElement('mechanic', p.mechanicLabel) })
        .setLngLat(lngLat(p.mechanic))
        .addTo(map);
      mechanicMarkerRef.current.setLngLat(lngLat(p.mechanic));
      fitStreetMap(map, p.aircraft, p.mechanic, true);
    } else {
      mechanicMarkerRef.current?.remove();
      mechanicMarkerRef.current = null;
    }
  }, [mechanicLat, mechanicLng]);

  const recenter = () => {
    const map = mapRef.current;
    if (map) fitStreetMap(map, propsRef.current.aircraft, propsRef.current.mechanic, true);
  };

  if (failed) return <>{fallback}</>;
  const label = props.mechanic
    ? `Map: ${mechanicLabel} and the aircraft at ${aircraftLabel}`
    : `Map: the aircraft at ${aircraftLabel}`;
  return (
    <div className={className ? `street-map-wrap ${className}` : 'street-map-wrap'}>
      <div ref={containerRef} className="street-map" role="img" aria-label={label} />
      <RecenterButton label="Show both on the map" tooltip="Show both" onPress={recenter} />
    </div>
  );
}
