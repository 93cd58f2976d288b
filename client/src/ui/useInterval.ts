import { useEffect, useRef } from 'react';

/**
 * Calls the latest `fn` every `ms` while `active`; a new `fn` each render does not restart the
 * timer. Screens that poll the service use `useVisibleInterval` instead, which also waits for the
 * page to be visible and online.
 */
export function useInterval(fn: () => void, active: boolean, ms: number): void {
  const latest = useRef(fn);
  useEffect(() => {
    latest.current = fn;
  });
  useEffect(() => {
    if (!active) return undefined;
    const timer = setInterval(() => latest.current(), ms);
    return () => clearInterval(timer);
  }, [active, ms]);
}
