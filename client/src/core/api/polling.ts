import { useCallback, useEffect, useRef } from 'react';

export const LIVE_POLL_MS = 5_000;
export const LIST_POLL_MS = 10_000;

/** Stands for the answer of a request that a later one has superseded; callers ignore it. */
export const STALE_RESPONSE: unique symbol = Symbol('stale');
export type StaleResponse = typeof STALE_RESPONSE;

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

/** Gives a wrapper whose promise resolves to STALE_RESPONSE when a later call has been made. */
export function useLatestResponse(): <T>(promise: Promise<T>) => Promise<T | StaleResponse> {
  const counter = useRef(0);
  return useCallback(<T>(promise: Promise<T>) => {
    const ticket = ++counter.current;
    return promise.then((answer) => (ticket === counter.current ? answer : STALE_RESPONSE));
  }, []);
}
