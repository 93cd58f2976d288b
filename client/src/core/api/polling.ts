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
 * Calls the latest `fn` every `ms` while enabled, the page is visible and online, and once at once
 * whenever the page becomes visible again. A new `fn` each render does not restart the timer.
 */
export function useVisibleInterval(fn: () => void, enabled: boolean, ms: number): void {
  const latest = useLatest(fn);
  useInterval(
    () => {
      if (document.visibilityState === 'visible' && navigator.onLine) latest.current();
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
