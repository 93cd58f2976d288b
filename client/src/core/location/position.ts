// Positions, fixes and the two geometry functions shared by the maps, the job form, the board and
// the job page.

/** A point on the Earth in degrees. A `PositionFix` serves as one. */
export interface GeoPoint {
  latitude: number;
  longitude: number;
}

/** One fix of the device's position, as sent to the service. */
export interface PositionFix extends GeoPoint {
  /** The reported accuracy in metres, rounded to a whole number, or null when none was reported. */
  accuracyM: number | null;
  /** ISO 8601 time of the fix. */
  at: string;
}

/** What a geolocation facility reports for one position (the page's and the phone's alike). */
export interface RawPosition {
  coords: { latitude: number; longitude: number; accuracy?: number | null };
  timestamp?: number | null;
}

/**
 * Turns a reported position into a fix: the accuracy is rounded to whole metres (null when it is
 * missing or not a finite number); the time is the position's own when it is a positive finite
 * timestamp, else the moment it was received.
 */
export function toPositionFix(position: RawPosition, receivedAt: number = Date.now()): PositionFix {
  const { latitude, longitude, accuracy } = position.coords;
  const stamp = position.timestamp;
  const when = typeof stamp === 'number' && Number.isFinite(stamp) && stamp > 0 ? stamp : receivedAt;
  return {
    latitude,
    longitude,
    accuracyM: typeof accuracy === 'number' && Number.isFinite(accuracy) ? Math.round(accuracy) : null,
    at: new Date(when).toISOString(),
  };
}

const radians = (degrees: number) => (degrees * Math.PI) / 180;

/** Great-circle distance in statute miles, rounded to a tenth of a mile. */
export function milesBetween(a: GeoPoint, b: GeoPoint): number {
  const lat1 = radians(a.latitude);
  const lat2 = radians(b.latitude);
  const dLat = lat2 - lat1;
  const dLng = radians(b.longitude - a.longitude);
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(lat1) * Math.cos(lat2) * Math.sin(dLng / 2) ** 2;
  // 7,917.6 miles is the Earth's mean diameter; times ten for the rounding to a tenth.
  return Math.round(79176 * Math.asin(Math.min(1, Math.sqrt(h)))) / 10;
}

/** Initial bearing from a to b in degrees, 0 up to (not including) 360, clockwise from north. */
export function bearingDegrees(a: GeoPoint, b: GeoPoint): number {
  const lat1 = radians(a.latitude);
  const lat2 = radians(b.latitude);
  const dLng = radians(b.longitude - a.longitude);
  const y = Math.sin(dLng) * Math.cos(lat2);
  const x = Math.cos(lat1) * Math.sin(lat2) - Math.sin(lat1) * Math.cos(lat2) * Math.cos(dLng);
  const bearing = ((Math.atan2(y, x) * 180) / Math.PI + 360) % 360;
  // -0 and float leftovers such as 359.99999999999994 both belong to north's side of the range.
  return bearing >= 360 ? 0 : bearing + 0;
}
