// The board's map: airports with open jobs as numbered pins, drawn by the map itself and grouped
// where they crowd, with a button over each drawn pin for the pointer, the keyboard and a reader.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import type { GeoJSONSource } from 'maplibre-gl';
import type { GeoPoint } from '../../core/location/position';
import { cameraMotion } from '../reducedMotion';
import { documentTheme } from '../theme';
import { drawnPins, sameDrawnPins, type DrawnPin } from './drawnPins';
import { JOBS_MAP_FIT_MS, fitJobsMap, jobsMapStart, type JobsMapPin } from './jobsMapFit';
import { JOBS_SELECTED_LAYER, JOBS_SOURCE, jobsGeoJson, jobsMapStyle, selectedFilter } from './jobsMapLayers';
import { JobsMapKeys } from './JobsMapKeys';
import { useMapTheme } from './mapControls';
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

/** What of the pins the map draws; other changes leave the map alone. */
const pinsDrawnKey = (pins: readonly JobsMapPin[]) =>
  pins
    .map(
      (p) =>
        `${p.airport}\u0000${p.latitude}\u0000${p.longitude}\u0000${p.count}\u0000${p.urgent}\u0000${p.firstCall}`,
    )
    .join('\u0001');
const airportsKey = (pins: readonly JobsMapPin[]) =>
  pins
    .map((p) => p.airport)
    .sort()
    .join('\u0001');

const byAirport = (pins: readonly JobsMapPin[]) => new Map(pins.map((p) => [p.airport, p]));

export function JobsMap(props: JobsMapProps) {
  const { pins, selected, className, fallback = null, home = null } = props;
  const propsRef = useRef(props);
  const containerRef = useRef<HTMLDivElement>(null);
  const pinsByAirportRef = useRef(byAirport(pins));
  const [drawn, setDrawn] = useState<DrawnPin[]>([]);
  /** Where the pins' buttons live: among the map's own layers, under its controls. */
  const [keysHost, setKeysHost] = useState<HTMLElement | null>(null);

  useLayoutEffect(() => {
    propsRef.current = props;
  });

  /** The pins the map holds, by what it draws of them. */
  const shownKeyRef = useRef<string | null>(null);
  const currentStyle = () => {
    const latest = propsRef.current;
    shownKeyRef.current = pinsDrawnKey(latest.pins);
    pinsByAirportRef.current = byAirport(latest.pins);
    return jobsMapStyle(documentTheme(), latest.pins, latest.selected);
  };

  const { mapRef, ready, failed } = useLibraryMap(containerRef, {
    options: () => ({
      style: currentStyle(),
      ...jobsMapStart(propsRef.current.pins, propsRef.current.home ?? null),
    }),
    created(map) {
      const refresh = () => {
        const next = drawnPins(map, pinsByAirportRef.current);
        setDrawn((before) => (sameDrawnPins(before, next) ? before : next));
      };
      map.on('idle', refresh);
      map.on('moveend', refresh);
      refresh();
      setKeysHost(map.getCanvasContainer());
    },
    removed() {
      setDrawn([]);
      setKeysHost(null);
    },
  });

  useMapTheme(mapRef, currentStyle);

  const drawnKey = pinsDrawnKey(pins);
  useEffect(() => {
    const map = mapRef.current;
    if (!ready || !map || shownKeyRef.current === drawnKey) return;
    pinsByAirportRef.current = byAirport(propsRef.current.pins);
    shownKeyRef.current = drawnKey;
    map.getSource<GeoJSONSource>(JOBS_SOURCE)?.setData(jobsGeoJson(propsRef.current.pins));
  }, [mapRef, ready, drawnKey]);

  useEffect(() => {
    const map = mapRef.current;
    if (ready && map?.getLayer(JOBS_SELECTED_LAYER))
      map.setFilter(JOBS_SELECTED_LAYER, selectedFilter(selected));
  }, [mapRef, ready, selected]);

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

  const press = useCallback(
    (pressed: DrawnPin) => {
      const latest = propsRef.current;
      if (pressed.cluster === null) {
        latest.onSelect(latest.selected === pressed.pin.airport ? null : pressed.pin.airport);
        return;
      }
      const map = mapRef.current;
      const center: [number, number] = [pressed.pin.longitude, pressed.pin.latitude];
      void map
        ?.getSource<GeoJSONSource>(JOBS_SOURCE)
        ?.getClusterExpansionZoom(pressed.cluster)
        .then((zoom) => map.easeTo({ center, zoom, ...cameraMotion(true, JOBS_MAP_FIT_MS) }))
        .catch(() => undefined);
    },
    [mapRef],
  );

  if (failed) return <>{fallback}</>;
  return (
    <div className={['street-map-wrap', 'jobs-map', className].filter(Boolean).join(' ')}>
      <div
        ref={containerRef}
        className="street-map"
        role="group"
        aria-label={`Map of open jobs: ${pins.length} ${pins.length === 1 ? 'airport' : 'airports'}`}
      />
      {keysHost && createPortal(<JobsMapKeys drawn={drawn} selected={selected} onPress={press} />, keysHost)}
      <RecenterButton label="Show every job on the map" tooltip="Show every job" onPress={recenter} />
    </div>
  );
}
