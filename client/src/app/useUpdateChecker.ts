// The program's update checker, run for as long as the frame is up: what it found, and the restart
// into the new version.
import { useCallback, useEffect, useRef, useState } from 'react';
import { startUpdateChecker, type UpdateChecker } from '../core/updates/updateChecker';
import type { UpdateState } from '../core/updates/updateState';

export function useUpdateChecker() {
  const [update, setUpdate] = useState<UpdateState | null>(null);
  const checker = useRef<UpdateChecker | null>(null);
  useEffect(() => {
    const started = startUpdateChecker(setUpdate);
    checker.current = started;
    return () => {
      started.stop();
      checker.current = null;
    };
  }, []);
  const restart = useCallback(() => void checker.current?.restart(), []);
  return { update, restart };
}
