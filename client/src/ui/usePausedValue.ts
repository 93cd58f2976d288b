// A value as it stands once it has stopped changing for a moment: what a live region says about
// something the user is typing is said after a pause in typing, not at every key.
import { useEffect, useState } from 'react';

export function usePausedValue<T>(value: T, pauseMs: number): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), pauseMs);
    return () => clearTimeout(timer);
  }, [value, pauseMs]);
  return settled;
}
