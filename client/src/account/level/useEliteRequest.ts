// The level page's state: the summary as shown, and the request for Elite that changes it.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { RatingSummary } from '../../core/api/records/workSettings';
import { useAction } from '../../ui/useAction';

export function useEliteRequest(api: Pick<ApiClient, 'requestElite'>, initial: RatingSummary) {
  const [summary, setSummary] = useState(initial);
  const action = useAction();

  async function askForElite() {
    await action.run(() => api.requestElite(), {
      onSuccess: () =>
        setSummary((s) => ({
          ...s,
          elite: { qualifies: true, approved: false, ...s.elite, requested: true },
        })),
    });
  }

  return { summary, asking: action.busy, error: action.error, askForElite };
}
