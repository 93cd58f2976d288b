// The mechanic's position for the board's distances and the working-away note: a fix now and every
// five minutes while the board is shown, only where location is already allowed (the board never asks).
import { useEffect, useState } from 'react';
import { isLocationAllowed, oneGoodFix } from '../../core/location/devicePosition';
import type { GeoPoint } from '../../core/location/position';

/** A location fix every five minutes while the board is shown. */
const BOARD_FIX_MS = 300_000;

export function useBoardFix(): GeoPoint | null {
  const [fix, setFix] = useState<GeoPoint | null>(null);
  useEffect(() => {
    let live = true;
    const take = async () => {
      if (!(await isLocationAllowed())) return;
      const result = await oneGoodFix();
      if (live && result.ok) setFix({ latitude: result.fix.latitude, longitude: result.fix.longitude });
    };
    const attempt = () => void take().catch(() => {});
    attempt();
    // The timer shares the effect's cancellation flag with the fix in flight.
    // eslint-disable-next-line no-restricted-globals
    const timer = setInterval(attempt, BOARD_FIX_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, []);
  return fix;
}
