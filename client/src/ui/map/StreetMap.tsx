// A street map with the aircraft and, when there is one, the mechanic coming to it.
import { useCallback, useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import type { GeoJSONSource } from 'maplibre-gl';
import type { GeoPoint } from '../../core/location/position';
import { documentTheme } from '../theme';
import { mapStyle, pinsGeoJson } from './mapStyle';
import { providePinRoom, useMapTheme } from './mapControls';
import type { MapMarker } from './mapLibrary';
import { RecenterButton } from './RecenterButton';
import { useLibraryMap } from './useLibraryMap';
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
  const mechanicMarkerRef = useRef<MapMarker | null>(null);

  useLayoutEffect(() => {
    propsRef.current = props;
  });

  const { mapRef, libraryRef, failed } = useLibraryMap(containerRef, {
    options: () => ({
      style: streetStyle(propsRef.current),
      center: lngLat(propsRef.current.aircraft),
      zoom: STREET_MAP_START_ZOOM,
    }),
    created(map, library) {
      const p = propsRef.current;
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
    },
    removed() {
      mechanicMarkerRef.current = null;
    },
  });

  const style = useCallback(() => streetStyle(propsRef.current), []);
  useMapTheme(mapRef, style);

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
  }, [mapRef, libraryRef, mechanicLat, mechanicLng]);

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
      {/* A group, not an image: the map holds controls of its own (its canvas, the attribution). */}
      <div ref={containerRef} className="street-map" role="group" aria-label={label} />
      <RecenterButton label="Show both on the map" tooltip="Show both" onPress={recenter} />
    </div>
  );
}
