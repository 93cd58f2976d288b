// The frame's hold on the signed-in account: the request for it (with its failure and a way to
// ask again), and whose drafts the forms keep.
import { useMemo, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import type { AccountCheck } from '../core/navigation/frame';
import type { DraftAccount } from '../ui/useDraft';
import { useLoad } from '../ui/useLoad';

/**
 * Asks for the account as the service has it now whenever the frame becomes signed in, and again
 * when the window gets the focus back or the connection returns while it has not answered; each
 * new answer goes to `setMe`. Until it answers (and if it cannot) the cached account stays.
 */
export function useFreshAccount(api: ApiClient, signedIn: boolean, setMe: (me: Me) => void): AccountCheck {
  const [known, setKnown] = useState(false);
  const fresh = useLoad(() => api.me(), [api], {
    enabled: signedIn,
    reloadOn: known ? [] : ['focus', 'online'],
  });
  const [freshShown, setFreshShown] = useState<Me | null>(null);
  if (fresh.status === 'loaded' && fresh.data && fresh.data !== freshShown) {
    setFreshShown(fresh.data);
    setKnown(true);
    setMe(fresh.data);
  }
  if (!signedIn && known) setKnown(false);
  return {
    error: fresh.status === 'failed' ? fresh.error : null,
    retrying: fresh.pending,
    retry: () => void fresh.reload(),
  };
}

/** The signed-in account whose drafts the forms keep; none while it is not known. */
export function useDraftAccount(api: ApiClient, me: Me | null): DraftAccount {
  const accountId = me?.user.id ?? null;
  return useMemo(() => ({ accountId, sessionHolds: () => api.signedIn }), [api, accountId]);
}
