// Which jobs reach mechanics: an open job, unless the service asked its operator for a card hold
// that is not placed yet. Until then it is on no board, in no alert and no first call, and no
// mechanic may open it; the hold placed, it reaches them as a job posted then.
import type { JobRecord } from './seed';
import type { Store } from './store';

/** True while the job waits on the card hold the service asked its operator for. */
export const waitsOnCardHold = (store: Store, job: JobRecord): boolean =>
  store.cardHolds.get(job.id)?.status === 'NEEDED';

/** True when mechanics see the job: it is open and waits on no card hold. */
export const reachesMechanics = (store: Store, job: JobRecord): boolean =>
  job.status === 'SUBMITTED' && !waitsOnCardHold(store, job);
