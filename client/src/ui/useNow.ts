import { useEffect, useState } from 'react';

export const NOW_TICK_MS = 500;

/** The current time in epoch ms; while `active`, the component re-renders every half second. */
export function useNow(active: boolean): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (!active) return;
    const timer = setInterval(() => setNow(Date.now()), NOW_TICK_MS);
    return () => clearInterval(timer);
  }, [active]);
  return now;
}
