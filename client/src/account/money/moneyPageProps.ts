import type { ApiClient } from '../../core/api/apiClient';
import type { Me } from '../../core/api/records/account';

/** What the hub hands each money and level page. */
export interface MoneyPageProps {
  api: ApiClient;
  me: Me;
  onMeChanged: (me: Me) => void;
  onOpenLedger: (which: 'earnings' | 'spend') => void;
}
