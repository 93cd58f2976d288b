// When the session ends the frame goes to the sign-in page. A screen that ends it on purpose and
// has something left to say (the account is closed; the other devices were not reached) holds
// its page first: the frame then waits until the screen lets go (its Done or OK, or it closes).
import { createContext, useContext, useEffect, useRef } from 'react';

/** Holds the page; gives the function that lets go (calling it again does nothing). */
export type HoldPage = () => () => void;

export const LastWordContext = createContext<HoldPage>(() => () => undefined);

/**
 * The screen's hold on its page: `hold()` before the request that may end the session, `release()`
 * once its last word is read. A hold still taken when the screen closes is let go then.
 */
export function useLastWord(): { hold: () => void; release: () => void } {
  const holdPage = useContext(LastWordContext);
  const letGo = useRef<(() => void) | null>(null);
  const release = () => {
    const current = letGo.current;
    letGo.current = null;
    current?.();
  };
  const hold = () => {
    if (letGo.current === null) letGo.current = holdPage();
  };
  useEffect(
    () => () => {
      const current = letGo.current;
      letGo.current = null;
      current?.();
    },
    [],
  );
  return { hold, release };
}
