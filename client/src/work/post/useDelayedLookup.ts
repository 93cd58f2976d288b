// A look-up that waits for a pause in typing: each new key cancels the pending timer and voids
// an answer still on its way for an older key; a null key asks nothing; failures are ignored.
import { useEffect, useLayoutEffect, useRef } from 'react';
import { useLoad } from '../../ui/useLoad';

/** Resolves after `ms`, or rejects as soon as the request is dropped. */
function pause(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(resolve, ms);
    signal.addEventListener('abort', () => {
      clearTimeout(timer);
      reject(signal.reason);
    });
  });
}

export function useDelayedLookup<T>(
  key: string | null,
  delayMs: number,
  ask: (key: string) => Promise<T>,
  onAnswer: (key: string, answer: T) => void,
): void {
  const latest = useRef({ ask, onAnswer });
  useLayoutEffect(() => {
    latest.current = { ask, onAnswer };
  });

  // A failed look-up changes nothing: its hint stays away and the form still posts.
  const { data } = useLoad(
    async (signal) => {
      if (key === null) return null;
      await pause(delayMs, signal);
      return { key, answer: await latest.current.ask(key) };
    },
    [key, delayMs],
  );

  useEffect(() => {
    if (data !== null) latest.current.onAnswer(data.key, data.answer);
  }, [data]);
}
