// The signed-in frame's stack of views, and the card hold still to place over a job just posted.
import { useCallback, useState } from 'react';
import type { UnplacedCardHold } from '../core/navigation/frame';
import { HOME_VIEW, push, type ViewStack } from '../core/navigation/views';

export function useViewStack() {
  const [stack, setStack] = useState<ViewStack>([HOME_VIEW]);
  // A card hold whose page did not open after its job was posted; it is shown over that job.
  const [unplacedHold, setUnplacedHold] = useState<UnplacedCardHold | null>(null);
  const openJob = useCallback((id: string) => setStack((s) => push(s, { kind: 'job', id })), []);
  /** Back to the home view alone. */
  const home = useCallback(() => setStack([HOME_VIEW]), []);
  /** Back to the home view, with nothing left over from the session that ended. */
  const clear = useCallback(() => {
    setStack([HOME_VIEW]);
    setUnplacedHold(null);
  }, []);
  return { stack, setStack, unplacedHold, setUnplacedHold, openJob, home, clear };
}
