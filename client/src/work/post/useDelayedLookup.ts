// A look-up that waits for a pause in typing: each new key cancels the pending timer and voids
// an answer still on its way for an older key; a null key asks nothing; failures are ignored.
import { useEffect, useLayoutEffect, useRef } from 'react';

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

  useEffect(() => {
    if (key === null) return;
    let current = true;
    const timer = setTimeout(() => {
      latest.current.ask(key).then(
        (answer) => {
          if (current) latest.current.onAnswer(key, answer);
        },
        () => {
          // A failed look-up changes nothing: its hint stays away and the form still posts.
        },
      );
    }, delayMs);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [key, delayMs]);
}
