import { useCallback, useEffect, useRef } from 'react';

export const LIVE_POLL_MS = 5_000;
export const LIST_POLL_MS = 10_000;

/** Stands for the answer of a request that a later one has superseded; callers ignore it. */
export const STALE_RESPONSE: unique symbol = Symbol('stale');
export type StaleResponse = typeof STALE_RESPONSE;

/**
 * Calls the latest `fn` every `ms` while enabled, the page is visible and online, and once at once
 * whenever the page becomes visible again. A new `fn` each render does not restart the timer.
 */
export function useVisibleInterval(fn: () => void, enabled: boolean, ms: number): void {
  const latest = useRef(fn);
  useEffect(() => {
    latest.current = fn;
  });
  useEffect(() => {
    if (!enabled) return undefined;
    const timer = setInterval(() => {
      if (document.visibilityState === 'visible' && navigator.onLine) latest.current();
    }, ms);
    const onVisibility = () => {
      if (document.visibilityState === 'visible') latest.current();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, [enabled, ms]);
}

/** Gives a wrapper whose promise resolves to STALE_RESPONSE when a later call has been made. */
export function useLatestResponse(): <T>(promise: Promise<T>) => Promise<T | StaleResponse> {
  const counter = useRef(0);
  return useCallback(<T>(promise: Promise<T>) => {
    const ticket = ++counter.current;
    return promise.then((answer) => (ticket === counter.current ? answer : STALE_RESPONSE));
  }, []);
}
