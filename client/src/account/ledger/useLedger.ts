// Loads a ledger once when its page opens.
import { useLoad } from '../../ui/useLoad';
import { ledgerErrorText, type LedgerSubject } from './ledgerText';

export type LedgerState<T> =
  { state: 'loading' } | { state: 'failed'; text: string } | { state: 'done'; ledger: T };

export function useLedger<T>(load: () => Promise<T>, subject: LedgerSubject): LedgerState<T> {
  // The page loads once; a new visit mounts it afresh.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const loaded = useLoad(load, []);
  if (loaded.status === 'failed') return { state: 'failed', text: ledgerErrorText(loaded.error, subject) };
  if (loaded.status === 'loaded') return { state: 'done', ledger: loaded.data };
  return { state: 'loading' };
}
