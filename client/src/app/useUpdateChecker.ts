// The program's update checker, run for as long as the frame is up: what it found, and the restart
// into the new version. It starts once the first picture is painted, which it does not change.
import { useCallback, useEffect, useRef, useState } from 'react';
import { startUpdateChecker, type UpdateChecker } from '../core/updates/updateChecker';
import type { UpdateState } from '../core/updates/updateState';
import { afterFirstPaint } from '../ui/firstPaint';

export function useUpdateChecker() {
  const [update, setUpdate] = useState<UpdateState | null>(null);
  const checker = useRef<UpdateChecker | null>(null);
  useEffect(() => {
    let started: UpdateChecker | null = null;
    const cancel = afterFirstPaint(() => {
      started = startUpdateChecker(setUpdate);
      checker.current = started;
    });
    return () => {
      cancel();
      started?.stop();
      checker.current = null;
    };
  }, []);
  const restart = useCallback(() => void checker.current?.restart(), []);
  return { update, restart };
}
