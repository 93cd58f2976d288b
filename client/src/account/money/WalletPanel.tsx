// The mechanic's balance, coming payout, earnings chart and money activity, read from the payment
// provider through the service.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { WalletActivityItem, WalletSummary } from '../../core/api/records/money';
import { formatMoney } from '../../ui/format/money';
import { dayLabel } from '../../ui/format/time';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { openProviderPage } from './providerPage';
import {
  barPercent,
  chartLabel,
  FIRST_PERIOD,
  gridLabel,
  niceScaleCents,
  spanText,
  WALLET_PERIODS,
  walletBuckets,
  type WalletPeriod,
} from './walletChart';
import { ErrorLine } from '../../ui/ErrorLine';

const monthDay = (iso: string) =>
  new Date(iso).toLocaleDateString(undefined, { month: 'short', day: 'numeric' });

/** "+$12", "−$12" (a minus sign) or "$0". */
export function signedAmount(cents: number): string {
  if (cents > 0) return `+${formatMoney(cents)}`;
  if (cents < 0) return `−${formatMoney(-cents)}`;
  return formatMoney(0);
}

function EarningsChart({ wallet }: { wallet: WalletSummary }) {
  const [period, setPeriod] = useState<WalletPeriod>(FIRST_PERIOD);
  const [picked, setPicked] = useState<number | null>(null);
  const [now] = useState(() => new Date());
  const buckets = walletBuckets(period, wallet.earnings, now);
  const top = niceScaleCents(Math.max(0, ...buckets.map((b) => b.cents)));
  const pickedBar = picked === null ? null : buckets[picked];
  const figure = pickedBar ? pickedBar.cents : buckets.reduce((sum, b) => sum + b.cents, 0);
  const bars = buckets.map((b) => ({ label: b.label, amount: formatMoney(b.cents) }));
  return (
    <div className="wallet-block">
      <h3>Recent earnings</h3>
      <p className="wallet-figure">{formatMoney(figure)}</p>
      <p className="wallet-span">{spanText(period, buckets, picked)}</p>
      <div className="wallet-chart">
        <div className="wallet-grid" role="img" aria-label={chartLabel(period, bars)}>
          {[top, top / 2, 0].map((line) => (
            <span key={line} className="wallet-gridline" style={{ bottom: `${(line / top) * 100}%` }}>
              {gridLabel(line)}
            </span>
          ))}
        </div>
        <div className="wallet-bars">
          {buckets.map((bucket, i) => (
            <button
              key={bucket.start.getTime()}
              type="button"
              className={`wallet-bar${picked === i ? ' picked' : ''}${picked !== null && picked !== i ? ' faded' : ''}`}
              aria-label={`${bars[i]!.label}: ${bars[i]!.amount}`}
              aria-pressed={picked === i}
              onClick={() => setPicked(picked === i ? null : i)}
            >
              <span className="wallet-bar-area">
                <span className="wallet-fill" style={{ height: `${barPercent(bucket.cents, top)}%` }} />
              </span>
              <span className="wallet-bar-label" aria-hidden="true">
                {bucket.label}
              </span>
            </button>
          ))}
        </div>
      </div>
      <div className="wallet-periods" role="group" aria-label="Range">
        {WALLET_PERIODS.map(({ key }) => (
          <button
            key={key}
            type="button"
            className={key === period ? 'on' : undefined}
            aria-pressed={key === period}
            onClick={() => {
              setPeriod(key);
              setPicked(null);
            }}
          >
            {key}
          </button>
        ))}
      </div>
    </div>
  );
}

function ActivityRow({ item }: { item: WalletActivityItem }) {
  const parts = [item.detail, monthDay(item.at)].filter((part) => part !== '');
  const refunded = item.reversedCents > 0 ? ` · ${formatMoney(item.reversedCents)} refunded` : '';
  return (
    <li className="wallet-activity-row">
      <span>
        <span className="wallet-activity-label">{item.label}</span>
        <span className="wallet-activity-detail">{parts.join(' · ') + refunded}</span>
      </span>
      <span className={`wallet-amount${item.amountCents > 0 ? ' money-in' : ''}`}>
        {signedAmount(item.amountCents)}
      </span>
    </li>
  );
}

export function WalletPanel({ api }: { api: ApiClient }) {
  const loaded = useLoad(
    async (): Promise<WalletSummary | null> => (await api.wallet())?.wallet ?? null,
    [api],
  );
  const action = useAction(SETTINGS_WORDS);
  const opening = action.busy;
  const error = action.error;

  if (loaded.status === 'failed')
    return (
      <p className="section-note">Stripe did not answer just now. Your balance will be here when it does.</p>
    );
  if (loaded.status !== 'loaded') return <p className="muted">Checking with Stripe…</p>;
  const wallet = loaded.data;
  if (!wallet) return null;

  const openDashboard = () =>
    action.run(async () => {
      const page = await api.openStripeDashboard();
      await openProviderPage(page.url);
    });

  const next = wallet.nextPayout;
  return (
    <section className="wallet" aria-label="Wallet">
      <div className="wallet-block">
        <h3>Total balance</h3>
        <p className="wallet-hero">{formatMoney(wallet.balanceCents)}</p>
        <p className="wallet-split">
          {`${formatMoney(wallet.availableCents)} ready · ${formatMoney(wallet.pendingCents)} still clearing`}
        </p>
        <dl className="wallet-rows">
          <div>
            <dt>{next && next.estimated ? 'Next upcoming payout (estimated)' : 'Next payout'}</dt>
            <dd>{next ? formatMoney(next.amountCents) : 'None'}</dd>
          </div>
          {next && (
            <div>
              <dt>Expected to arrive</dt>
              <dd>{dayLabel(next.arrivesOn)}</dd>
            </div>
          )}
          <div>
            <dt>Paid to your bank so far</dt>
            <dd>{formatMoney(wallet.paidOutCents)}</dd>
          </div>
        </dl>
      </div>
      <EarningsChart wallet={wallet} />
      <div className="wallet-block">
        <h3>Activity</h3>
        {wallet.activity.length === 0 ? (
          <p className="section-note">
            Nothing yet. Payments for your jobs show here the moment operators pay.
          </p>
        ) : (
          <ul className="wallet-activity">
            {wallet.activity.map((item, i) => (
              <ActivityRow key={`${item.at}-${i}`} item={item} />
            ))}
          </ul>
        )}
      </div>
      <div className="wallet-block">
        <p className="section-note">
          {`Your share of a job reaches your Stripe balance the moment the operator pays. It clears in about 2 business days, then goes to your bank automatically ${wallet.schedule}; there is nothing to withdraw by hand. Your bank usually shows it 1 to 2 business days later. Your very first payout can take 7 to 14 days while Stripe checks your new account. Faster payouts come with higher levels.`}
        </p>
        <button
          type="button"
          className="secondary"
          {...actionControl(opening, opening)}
          onClick={() => void openDashboard()}
        >
          {opening ? 'Opening…' : 'See every payout in Stripe'}
        </button>
        <ErrorLine text={error} />
      </div>
    </section>
  );
}
