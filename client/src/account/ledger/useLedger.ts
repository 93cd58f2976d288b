// Loads a ledger once when its page opens.
import { useEffect, useState } from 'react';
import { ledgerErrorText, type LedgerSubject } from './ledgerText';

export type LedgerState<T> =
  { state: 'loading' } | { state: 'failed'; text: string } | { state: 'done'; ledger: T };

export function useLedger<T>(load: () => Promise<T>, subject: LedgerSubject): LedgerState<T> {
  const [loaded, setLoaded] = useState<LedgerState<T>>({ state: 'loading' });
  useEffect(() => {
    let current = true;
    load().then(
      (ledger) => current && setLoaded({ state: 'done', ledger }),
      (error: unknown) => current && setLoaded({ state: 'failed', text: ledgerErrorText(error, subject) }),
    );
    return () => {
      current = false;
    };
    // The page loads once; a new visit mounts it afresh.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return loaded;
}
