// The operator's totals of what the work cost, with the way into the spend ledger.
import { useEffect, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError, GENERIC_ERROR_TEXT } from '../../core/api/apiError';
import type { SpendFigures } from '../../core/api/records/money';
import { formatMoney } from '../../ui/format/money';
import { LEDGER_LINK_TEXT } from './EarningsSummary';

export const SPEND_OFFLINE_TEXT =
  'This could not be loaded just now. Check your connection and open it again.';

/** A failed load: the connection sentence only when offline, else the error's own words. */
export function spendErrorText(error: unknown): string {
  if (!(error instanceof ApiError)) return GENERIC_ERROR_TEXT;
  return error.code === 'offline' ? SPEND_OFFLINE_TEXT : error.message;
}

type Loaded =
  { state: 'loading' } | { state: 'failed'; text: string } | { state: 'done'; figures: SpendFigures };

export function MaintenanceSpend({ api, onOpen }: { api: ApiClient; onOpen: () => void }) {
  const [loaded, setLoaded] = useState<Loaded>({ state: 'loading' });

  useEffect(() => {
    let current = true;
    api.spend().then(
      (figures) => current && setLoaded({ state: 'done', figures }),
      (error: unknown) => current && setLoaded({ state: 'failed', text: spendErrorText(error) }),
    );
    return () => {
      current = false;
    };
  }, [api]);

  if (loaded.state === 'loading') return <p className="muted">Loading…</p>;
  if (loaded.state === 'failed')
    return (
      <p className="notice error" role="alert">
        {loaded.text}
      </p>
    );
  const { figures } = loaded;
  if (figures.lines === 0)
    return (
      <p className="section-note">
        Nothing yet. Once a job is finished, what it cost shows here, job by job, with a CSV for your records.
      </p>
    );
  return (
    <section className="section earnings-jobs" aria-labelledby="spend-heading">
      <h2 id="spend-heading">Spend</h2>
      <dl className="earnings-facts">
        <div>
          <dt>Completed jobs</dt>
          <dd>{figures.lines}</dd>
        </div>
        <div>
          <dt>Recorded cost</dt>
          <dd>{formatMoney(figures.recordedCents)}</dd>
        </div>
        <div>
          <dt>Paid by card</dt>
          <dd>{formatMoney(figures.settledCents)}</dd>
        </div>
        {figures.linesRefunded > 0 && (
          <div>
            <dt>Refunded</dt>
            <dd>{figures.linesRefunded}</dd>
          </div>
        )}
      </dl>
      <button type="button" className="link-tail" onClick={onOpen}>
        {LEDGER_LINK_TEXT}
      </button>
    </section>
  );
}
