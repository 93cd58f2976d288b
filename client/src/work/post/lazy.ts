// The job form's screens as chunks of their own, fetched the first time they are shown, so that
// they stay out of the sign-in page's first load.
import { lazy } from 'react';

export const PostJobForm = lazy(() => import('./PostJobForm').then((m) => ({ default: m.PostJobForm })));
export const CardHoldNotice = lazy(() =>
  import('./CardHoldNotice').then((m) => ({ default: m.CardHoldNotice })),
);
export type { UnplacedCardHold } from './postJob';
