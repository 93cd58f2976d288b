// The board's map: airports with open jobs as numbered buttons.
import { useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import type { GeoPoint } from '../../core/location/position';
import { documentTheme } from '../theme';
import { fitJobsMap, jobsMapStart, jobsPinClass, jobsPinLabel, type JobsMapPin } from './jobsMapFit';
import { mapStyle } from './mapStyle';
import { useMapTheme } from './mapControls';
import type { MapMarker } from './mapLibrary';
import { RecenterButton } from './RecenterButton';
import { useLibraryMap } from './useLibraryMap';

export interface JobsMapProps {
  pins: readonly JobsMapPin[];
  /** The selected airport, or null. */
  selected: string | null;
  onSelect: (airport: string | null) => void;
  className?: string;
  fallback?: ReactNode;
  /** The mechanic's home point, framed when there are no pins. */
  home?: GeoPoint | null;
}

interface AirportMarker {
  marker: MapMarker;
  button: HTMLButtonElement;
  /** The classes the map library gave the marker (its placement), kept beside the pin's own. */
  libraryClasses: string;
}

/** What of the pins the markers show; other changes leave the map alone. */
const markersKey = (pins: readonly JobsMapPin[]) =>
  pins.map((p) => `${p.airport}\u0000${p.count}\u0000${p.urgent}\u0000${p.firstCall}`).join('\u0001');
const airportsKey = (pins: readonly JobsMapPin[]) =>
  pins
    .map((p) => p.airport)
    .sort()
    .join('\u0001');

export function JobsMap(props: JobsMapProps) {
  const { pins, selected, className, fallback = null, home = null } = props;
  const propsRef = useRef(props);
  const containerRef = useRef<HTMLDivElement>(null);
  const markersRef = useRef(new Map<string, AirportMarker>());

  useLayoutEffect(() => {
    propsRef.current = props;
  });

  const { mapRef, libraryRef, ready, failed } = useLibraryMap(containerRef, {
    options: () => ({
      style: mapStyle(documentTheme()),
      ...jobsMapStart(propsRef.current.pins, propsRef.current.home ?? null),
    }),
    removed() {
      markersRef.current.clear();
    },
  });

  useMapTheme(mapRef);

  const pinsKey = markersKey(pins);
  useEffect(() => {
    const map = mapRef.current;
    const library = libraryRef.current;
    if (!ready || !map || !library) return;
    const markers = markersRef.current;
    const current = propsRef.current;
    const seen = new Set<string>();
    for (const pin of current.pins) {
      seen.add(pin.airport);
      let entry = markers.get(pin.airport);
      if (!entry) {
        const button = document.createElement('button');
        button.type = 'button';
        const airport = pin.airport;
        button.addEventListener('click', (event) => {
          event.stopPropagation();
          const latest = propsRef.current;
          latest.onSelect(latest.selected === airport ? null : airport);
        });
        const marker = new library.Marker({ element: button })
          .setLngLat([pin.longitude, pin.latitude])
          .addTo(map);
        entry = { button, marker, libraryClasses: button.className };
        markers.set(airport, entry);
      }
      const isSelected = current.selected === pin.airport;
      entry.marker.setLngLat([pin.longitude, pin.latitude]);
      entry.button.className = [entry.libraryClasses, jobsPinClass(pin, isSelected)]
        .filter(Boolean)
        .join(' ');
      entry.button.setAttribute('aria-label', jobsPinLabel(pin));
      entry.button.title = jobsPinLabel(pin);
      entry.button.setAttribute('aria-pressed', String(isSelected));
      entry.button.textContent = String(pin.count);
    }
    for (const [airport, entry] of markers) {
      if (!seen.has(airport)) {
        entry.marker.remove();
        markers.delete(airport);
      }
    }
  }, [mapRef, libraryRef, ready, pinsKey, selected]);

  const framingKey = airportsKey(pins);
  const homeLat = home?.latitude;
  const homeLng = home?.longitude;
  useEffect(() => {
    const map = mapRef.current;
    if (!ready || !map) return;
    fitJobsMap(map, propsRef.current.pins, false, propsRef.current.home ?? null);
  }, [mapRef, ready, framingKey, homeLat, homeLng]);

  const recenter = () => {
    const latest = propsRef.current;
    latest.onSelect(null);
    const map = mapRef.current;
    if (map) fitJobsMap(map, latest.pins, true, null);
  };

  if (failed) return <>{fallback}</>;
  return (
    <div className={['street-map-wrap', 'jobs-map', className].filter(Boolean).join(' ')}>
      <div
        ref={containerRef}
        className="street-map"
        role="group"
        aria-label={`Map of open jobs: ${pins.length} ${pins.length === 1 ? 'airport' : 'airports'}`}
      />
      <RecenterButton label="Show every job on the map" tooltip="Show every job" onPress={recenter} />
    </div>
  );
}
