// The job form's screens as chunks of their own, fetched the first time they are shown, so that
// they stay out of the sign-in page's first load.
import { retryingLazy } from '../../ui/retryingLazy';

export const PostJobForm = retryingLazy(() =>
  import('./PostJobForm').then((m) => ({ default: m.PostJobForm })),
);
export const CardHoldNotice = retryingLazy(() =>
  import('./CardHoldNotice').then((m) => ({ default: m.CardHoldNotice })),
);
export type { UnplacedCardHold } from './postJob';
