// Geometry for the map views: points at a distance and bearing, metres between points, and the
// radar drawing's scale and dot.
import { bearingDegrees, type GeoPoint } from '../../core/location/position';

const EARTH_DIAMETER_M = 12_742_000;
const EARTH_RADIUS_MILES = 3958.8;
const RADAR_SCALES_MILES = [1, 2, 5, 10, 25, 50, 100, 250, 500];

const radians = (degrees: number) => (degrees * Math.PI) / 180;
const degrees = (radiansValue: number) => (radiansValue * 180) / Math.PI;

/** The point at the given great-circle distance and initial bearing; longitude not normalised. */
export function destinationPoint(start: GeoPoint, miles: number, bearing: number): GeoPoint {
  const delta = miles / EARTH_RADIUS_MILES;
  const theta = radians(bearing);
  const phi1 = radians(start.latitude);
  const lambda1 = radians(start.longitude);
  const phi2 = Math.asin(
    Math.sin(phi1) * Math.cos(delta) + Math.cos(phi1) * Math.sin(delta) * Math.cos(theta),
  );
  const lambda2 =
    lambda1 +
    Math.atan2(
      Math.sin(theta) * Math.sin(delta) * Math.cos(phi1),
      Math.cos(delta) - Math.sin(phi1) * Math.sin(phi2),
    );
  return { latitude: degrees(phi2), longitude: degrees(lambda2) };
}

/** A point in the short form that movement checks use. */
export interface ShortPoint {
  lat: number;
  lng: number;
}

/** Haversine distance in metres. */
export function metresBetween(a: ShortPoint, b: ShortPoint): number {
  const lat1 = radians(a.lat);
  const lat2 = radians(b.lat);
  const h =
    Math.sin((lat2 - lat1) / 2) ** 2 +
    Math.cos(lat1) * Math.cos(lat2) * Math.sin(radians(b.lng - a.lng) / 2) ** 2;
  return EARTH_DIAMETER_M * Math.asin(Math.min(1, Math.sqrt(h)));
}

/** The radar's outer ring: the first scale at least 1.2 × the distance, past 500 the next hundred above. */
export function radarScaleMiles(miles: number): number {
  const wanted = miles * 1.2;
  const scale = RADAR_SCALES_MILES.find((s) => s >= wanted);
  return scale ?? (Math.floor(wanted / 100) + 1) * 100;
}

export const RADAR_SIZE = 240;
const RADAR_CENTRE = RADAR_SIZE / 2;
const RADAR_OUTER = 100;

/** Where the mechanic's dot stands on the radar, with the aircraft at its centre. */
export function radarDot(
  aircraft: GeoPoint,
  mechanic: GeoPoint,
  miles: number,
): { x: number; y: number; scale: number } {
  const scale = radarScaleMiles(Math.max(miles, 0.1));
  const angle = radians(bearingDegrees(aircraft, mechanic));
  const r = Math.min(1, miles / scale) * RADAR_OUTER;
  return { x: RADAR_CENTRE + r * Math.sin(angle), y: RADAR_CENTRE - r * Math.cos(angle), scale };
}
