// The mechanic's position for the board's distances and the working-away note: a fix now and every
// five minutes while the board is shown, only where location is already allowed (the board never asks).
import { useInterval } from '../../core/api/polling';
import { isLocationAllowed, oneGoodFix } from '../../core/location/devicePosition';
import type { GeoPoint } from '../../core/location/position';
import { useLoad } from '../../ui/useLoad';

/** A location fix every five minutes while the board is shown. */
const BOARD_FIX_MS = 300_000;

/** A good fix, or a failure when there is none: the last good one then stays. */
async function takeFix(): Promise<GeoPoint> {
  if (!(await isLocationAllowed())) throw new Error('Location is not allowed.');
  const result = await oneGoodFix();
  if (!result.ok) throw new Error(result.reason);
  return { latitude: result.fix.latitude, longitude: result.fix.longitude };
}

export function useBoardFix(): GeoPoint | null {
  const fix = useLoad(takeFix, []);
  useInterval(() => void fix.reload(), true, BOARD_FIX_MS);
  return fix.data;
}
