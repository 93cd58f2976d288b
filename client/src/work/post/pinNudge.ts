// Moving the aircraft pin from the keyboard: one arrow press nudges it a short way, with Shift a
// long way, and the pin's place is told in words against the airport's middle.
import type { GeoPoint } from '../../core/api/records/board';
import { bearingDegrees } from '../../core/location/position';
import { destinationPoint, metresBetween } from '../../ui/map/mapMath';

const FEET_PER_MILE = 5280;
const METRES_PER_FOOT = 0.3048;
/** One press moves the pin this far; with Shift, ten times as far. */
export const PIN_NUDGE_FEET = 100;
export const PIN_NUDGE_LONG_FEET = 1000;

const BEARINGS: Record<string, number> = { ArrowUp: 0, ArrowRight: 90, ArrowDown: 180, ArrowLeft: 270 };
const COMPASS = ['north', 'north-east', 'east', 'south-east', 'south', 'south-west', 'west', 'north-west'];

/** Where an arrow key moves the pin, or null for any other key. */
export function nudgedPin(pin: GeoPoint, key: string, long: boolean): GeoPoint | null {
  const bearing = BEARINGS[key];
  if (bearing === undefined) return null;
  const feet = long ? PIN_NUDGE_LONG_FEET : PIN_NUDGE_FEET;
  return destinationPoint(pin, feet / FEET_PER_MILE, bearing);
}

/** The pin's place in words, e.g. "The pin is 300 ft north-east of the middle of KAPA." */
export function pinPlaceText(pin: GeoPoint, airport: GeoPoint | null, code: string): string {
  const where = `the middle of ${code || 'the airport'}`;
  if (!airport) return `The pin is at ${pin.latitude.toFixed(4)}, ${pin.longitude.toFixed(4)}.`;
  const feet =
    metresBetween(
      { lat: airport.latitude, lng: airport.longitude },
      { lat: pin.latitude, lng: pin.longitude },
    ) / METRES_PER_FOOT;
  if (feet < 50) return `The pin is at ${where}.`;
  const distance =
    feet < 0.2 * FEET_PER_MILE
      ? `${(Math.round(feet / 50) * 50).toLocaleString('en-US')} ft`
      : `${(feet / FEET_PER_MILE).toFixed(1)} mi`;
  const direction = COMPASS[Math.round(bearingDegrees(airport, pin) / 45) % 8];
  return `The pin is ${distance} ${direction} of ${where}.`;
}
