import { useState } from 'react';
import { useInterval } from '../core/api/polling';

export const NOW_TICK_MS = 500;

/** The current time in epoch ms; while `active`, the component re-renders every `everyMs`. */
export function useNow(active: boolean, everyMs: number = NOW_TICK_MS): number {
  const [now, setNow] = useState(() => Date.now());
  useInterval(() => setNow(Date.now()), active, everyMs);
  return now;
}
