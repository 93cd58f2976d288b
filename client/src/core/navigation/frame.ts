// What the app frame hands to the screens it shows: the service, the account, and the moves
// between views. Screens import these types from here, never from the frame itself.
import type { ApiClient } from '../api/apiClient';
import type { View, ViewStack } from './views';
import { type Me } from '../api/records/account';

/** A card hold the service asked for whose page did not open; `url` only when it may be opened. */
export interface UnplacedCardHold {
  jobId: string;
  url: string | null;
}

/** The frame's request for the account: its failure (null while none), and asking again. */
export interface AccountCheck {
  error: unknown;
  retrying: boolean;
  retry: () => void;
}

export interface FrameCallbacks {
  api: ApiClient;
  me: Me | null;
  /** How the request for the account stands, for the page shown while it is not known. */
  accountCheck: AccountCheck;
  pop: () => void;
  push: (view: View) => void;
  /** Makes the stack the given one. */
  reset: (stack: ViewStack) => void;
  openJob: (id: string) => void;
  setMe: (me: Me) => void;
  setStack: (change: (stack: ViewStack) => ViewStack) => void;
  /** A job was posted: the job over the list it is in, with its card hold when still to place. */
  onPosted: (id: string, unplacedCardHold: UnplacedCardHold | null) => void;
}
