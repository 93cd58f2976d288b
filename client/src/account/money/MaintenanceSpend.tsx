// The operator's totals of what the work cost, with the way into the spend ledger.
import { SETTINGS_LOAD_FAILED } from '../../ui/format/settingsTexts';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { useLoad } from '../../ui/useLoad';
import { LEDGER_LINK_TEXT } from './EarningsSummary';
import { ErrorLine } from '../../ui/ErrorLine';

export function MaintenanceSpend({ api, onOpen }: { api: ApiClient; onOpen: () => void }) {
  const loaded = useLoad(() => api.spend(), [api]);

  if (loaded.status === 'failed') return <ErrorLine className="notice" text={SETTINGS_LOAD_FAILED} />;
  if (loaded.status !== 'loaded') return <p className="muted">Loading…</p>;
  const figures = loaded.data;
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
