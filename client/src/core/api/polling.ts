import { useEffect, useRef } from 'react';

export const LIVE_POLL_MS = 5_000;
export const LIST_POLL_MS = 10_000;

/** A ref that always holds the value of the latest render. */
function useLatest<T>(value: T): { readonly current: T } {
  const latest = useRef(value);
  useEffect(() => {
    latest.current = value;
  });
  return latest;
}

/**
 * Calls the latest `fn` every `ms` while `active`; a new `fn` each render does not restart the
 * timer. Screens that poll the service use `useVisibleInterval`.
 */
export function useInterval(fn: () => void, active: boolean, ms: number): void {
  const latest = useLatest(fn);
  useEffect(() => {
    if (!active) return undefined;
    const timer = setInterval(() => latest.current(), ms);
    return () => clearInterval(timer);
  }, [active, ms, latest]);
}

/**
 * Calls the latest `fn` every `ms` while enabled and the page is visible, and once at once whenever
 * the page becomes visible again. A new `fn` each render does not restart the timer. It calls
 * whatever the browser believes of the network: a service on this machine answers with no other
 * interface up, and a request that fails for want of a connection says so itself.
 */
export function useVisibleInterval(fn: () => void, enabled: boolean, ms: number): void {
  const latest = useLatest(fn);
  useInterval(
    () => {
      if (document.visibilityState === 'visible') latest.current();
    },
    enabled,
    ms,
  );
  useEffect(() => {
    if (!enabled) return undefined;
    const onVisibility = () => {
      if (document.visibilityState === 'visible') latest.current();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [enabled, latest]);
}
