// The device-position watches of the assigned mechanic's next step: whether they have set off
// (while the job is matched) and whether they have reached the aircraft (while on the way). Both
// run only when location is already allowed; neither ever asks for it.
import { isLocationAllowed, watchDevicePosition } from '../../core/location/devicePosition';
import type { PositionFix } from '../../core/location/position';
import { metresBetween } from '../../ui/map/mapMath';
import type { LatLng } from '../../core/api/records/job';

export const MOVING_ACCURACY_M = 100;
export const MOVING_METRES = 400;
export const ARRIVAL_ACCURACY_M = 200;
export const ARRIVAL_METRES = 1_500;

const point = (p: LatLng) => ({ lat: p.latitude, lng: p.longitude });

/**
 * Watches the device while location is allowed, handing on the fixes no less accurate than
 * `maxAccuracyM` (a fix without an accuracy counts as 0) until `onFix` answers true. Gives the
 * function that stops the watch, also before it has started.
 */
export function watchPassingFixes(maxAccuracyM: number, onFix: (fix: PositionFix) => boolean): () => void {
  let stopped = false;
  let stopWatch: (() => void) | null = null;
  const stop = () => {
    stopped = true;
    stopWatch?.();
    stopWatch = null;
  };
  void (async () => {
    if (!(await isLocationAllowed()) || stopped) return;
    const result = await watchDevicePosition((fix) => {
      if (stopped || (fix.accuracyM ?? 0) > maxAccuracyM) return;
      if (onFix(fix)) stop();
    });
    if (!result.ok) return;
    if (stopped) result.watch.stop();
    else stopWatch = () => result.watch.stop();
  })().catch(() => undefined);
  return stop;
}

/**
 * Calls `onMoving` once the device is MOVING_METRES from its first passing fix; an `onMoving` that
 * answers false (it could not act yet) is called again at the next such fix.
 */
export function watchForSettingOff(onMoving: () => boolean | void): () => void {
  let start: PositionFix | null = null;
  return watchPassingFixes(MOVING_ACCURACY_M, (fix) => {
    if (!start) {
      start = fix;
      return false;
    }
    if (metresBetween(point(start), point(fix)) < MOVING_METRES) return false;
    return onMoving() !== false;
  });
}

/** Calls `onArrived` once the device is within ARRIVAL_METRES of the aircraft. */
export function watchForArrival(aircraft: LatLng, onArrived: () => void): () => void {
  return watchPassingFixes(ARRIVAL_ACCURACY_M, (fix) => {
    if (metresBetween(point(aircraft), point(fix)) > ARRIVAL_METRES) return false;
    onArrived();
    return true;
  });
}
