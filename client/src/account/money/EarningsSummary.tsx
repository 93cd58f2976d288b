// The mechanic's totals over closed-out jobs, with the way into the earnings ledger.
import type { ApiClient } from '../../core/api/apiClient';
import type { EarningsFigures } from '../../core/api/records/money';
import { formatMoney } from '../../ui/format/money';
import { useLoad } from '../../ui/useLoad';
import { countText } from './providerPage';

export const LEDGER_LINK_TEXT = 'Every job, and a CSV for your records';

/** The line under the figures: how many jobs, and what the fee is. */
export function earningsLine(figures: EarningsFigures): string {
  const across = `Across ${countText(figures.jobs, 'closed-out job')}.`;
  if (figures.processing !== undefined)
    return `${across} No platform fee on mechanics since 18 November 2026: only card processing (${figures.processing}) on jobs paid by card through Quorvel. Older jobs show the fee they were matched at.`;
  const topRated =
    figures.topRatedFeePct !== undefined && figures.topRatedFeePct < figures.feePct
      ? ` (${figures.topRatedFeePct}% once you are Top Rated)`
      : '';
  return `${across} The ${figures.feePct}% fee${topRated} is taken on labour and call-out, never on parts, and only on jobs paid by card through Quorvel.`;
}

/** Said when some closed-out jobs have no amount; null when all have one. */
export function missingAmountLine(figures: EarningsFigures): string | null {
  const n = figures.jobs - figures.jobsWithAmount;
  if (n <= 0) return null;
  return `${n}${n === 1 ? ' job has' : ' jobs have'} no amount recorded, so ${n === 1 ? 'it is' : 'they are'} not in these totals.`;
}

export function EarningsSummary({ api, onOpen }: { api: ApiClient; onOpen: () => void }) {
  const { data: figures } = useLoad(() => api.earnings(), [api]);

  if (!figures) return null;
  const missing = missingAmountLine(figures);
  return (
    <section className="section earnings-jobs" aria-labelledby="earnings-heading">
      <h2 id="earnings-heading">From your jobs</h2>
      <dl className="earnings-facts">
        <div>
          <dt>Gross</dt>
          <dd>{formatMoney(figures.grossCents)}</dd>
        </div>
        <div>
          <dt>{figures.processing !== undefined ? 'Fees and card processing' : 'Platform fee'}</dt>
          <dd>{formatMoney(figures.feeCents)}</dd>
        </div>
        <div>
          <dt>Net to you</dt>
          <dd>{formatMoney(figures.netCents)}</dd>
        </div>
      </dl>
      <p className="section-note">{earningsLine(figures)}</p>
      {missing && <p className="section-note">{missing}</p>}
      <button type="button" className="link-tail" onClick={onOpen}>
        {LEDGER_LINK_TEXT}
      </button>
    </section>
  );
}
