// The board map's pins: their classes, names and framing.
import type { GeoPoint } from '../../core/location/position';
import { cameraMotion } from '../reducedMotion';
import type { MapInstance } from './mapLibrary';

/** One airport with open jobs, as the board hands it to the map. */
export interface JobsMapPin {
  airport: string;
  latitude: number;
  longitude: number;
  count: number;
  urgent: boolean;
  firstCall: boolean;
}

export const JOBS_MAP_PIN_ZOOM = 8;
export const JOBS_MAP_HOME_ZOOM = 7;
export const JOBS_MAP_WORLD_VIEW = { center: [-96, 38.5] as [number, number], zoom: 3 };
export const JOBS_MAP_PADDING = { top: 56, left: 48, right: 64, bottom: 64 };
export const JOBS_MAP_MAX_ZOOM = 9;
export const JOBS_MAP_FIT_MS = 600;

export function jobsPinClass(pin: JobsMapPin, selected: boolean): string {
  return ['jobs-map-pin', pin.urgent && 'urgent', pin.firstCall && 'offered', selected && 'selected']
    .filter(Boolean)
    .join(' ');
}

export function jobsPinLabel(pin: JobsMapPin): string {
  return `${pin.airport}: ${pin.count} open ${pin.count === 1 ? 'job' : 'jobs'}${pin.urgent ? ', one grounded now' : ''}`;
}

/** The first view: the first pin at zoom 8, else the home point at zoom 7, else the whole country. */
export function jobsMapStart(
  pins: readonly JobsMapPin[],
  home: GeoPoint | null,
): { center: [number, number]; zoom: number } {
  const first = pins[0];
  if (first) return { center: [first.longitude, first.latitude], zoom: JOBS_MAP_PIN_ZOOM };
  if (home) return { center: [home.longitude, home.latitude], zoom: JOBS_MAP_HOME_ZOOM };
  return JOBS_MAP_WORLD_VIEW;
}

export function fitJobsMap(
  map: MapInstance,
  pins: readonly JobsMapPin[],
  animate: boolean,
  home: GeoPoint | null,
): void {
  const motion = cameraMotion(animate, JOBS_MAP_FIT_MS);
  if (pins.length === 0) {
    if (home) map.easeTo({ center: [home.longitude, home.latitude], zoom: JOBS_MAP_HOME_ZOOM, ...motion });
    return;
  }
  if (pins.length === 1) {
    map.easeTo({ center: [pins[0].longitude, pins[0].latitude], zoom: JOBS_MAP_PIN_ZOOM, ...motion });
    return;
  }
  const lngs = pins.map((p) => p.longitude);
  const lats = pins.map((p) => p.latitude);
  map.fitBounds(
    [
      [Math.min(...lngs), Math.min(...lats)],
      [Math.max(...lngs), Math.max(...lats)],
    ],
    { padding: JOBS_MAP_PADDING, maxZoom: JOBS_MAP_MAX_ZOOM, ...motion },
  );
}
