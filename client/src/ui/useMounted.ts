// Whether the component is still on screen: an answer that arrives after it has gone sets no state.
import { useEffect, useRef } from 'react';

/** A ref that reads true while the component is mounted and false once it has been taken down. */
export function useMounted(): { readonly current: boolean } {
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return mounted;
}
