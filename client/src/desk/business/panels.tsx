// The business page's own panels, each loading once when the page opens: the recruiting goal,
// where sign-ups come from and the business's money at the payment provider.
import type { ApiClient } from '../../core/api/apiClient';
import { useLoad, type LoadState } from '../../ui/useLoad';
import { InviteCounts } from '../invites/inviteStages';
import { FigureGroup, FigureStat } from './figures';
import { moneyOrDash } from '../../ui/format/money';
import { dayLabel } from '../../ui/format/time';
import { counted } from './figureTexts';
import type { PlatformMoney } from '../../core/api/records/deskBusiness';

export function RecruitingGoal({ api, onOpen }: { api: ApiClient; onOpen: () => void }) {
  const loaded = useLoad(() => api.mechanicInvites(), [api]);
  if (loaded.status === 'failed') return null;
  return (
    <section className="desk-panel invite-goal">
      <h2 className="desk-panel-head">Recruiting mechanics</h2>
      {!loaded.data ? (
        <p className="lede">Loading…</p>
      ) : (
        <>
          <p className="invite-goal-figure">
            {`${loaded.data.readyMechanics} of ${loaded.data.target} ready to take a job`}
          </p>
          <p className="meta">
            Approved, ID checked and payouts set up. Launch on Product Hunt once this reaches the goal.
          </p>
          <InviteCounts counts={loaded.data.counts} />
          <div className="actions">
            <button type="button" className="secondary" onClick={onOpen}>
              Invite mechanics
            </button>
          </div>
        </>
      )}
    </section>
  );
}

export function LinkFiguresPanel({ api }: { api: ApiClient }) {
  const loaded = useLoad(() => api.linkFigures(), [api]);
  if (loaded.status === 'failed') return null;
  const figures = loaded.data;
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">
        {'Where people come from'}
        {figures && ` · last ${figures.days} days`}
      </h2>
      {!figures ? (
        <p className="lede">Loading…</p>
      ) : (
        <>
          {figures.links.length === 0 ? (
            <p className="desk-empty">No visits through your links yet.</p>
          ) : (
            <ul className="report-list link-figures">
              {figures.links.map((link) => (
                <li key={link.source}>
                  <b>{link.label}</b>{' '}
                  <span className="meta">
                    {`${counted(link.visits, 'visit')} · ${counted(link.mechanics, 'mechanic')} · ${counted(link.operators, 'operator')} signed up`}
                  </span>
                </li>
              ))}
            </ul>
          )}
          <p className="meta">
            {'Only visits through your own links count. Instagram bio: '}
            <b>{`${figures.base}/instagram`}</b>
            {'. TikTok: '}
            <b>{`${figures.base}/tiktok`}</b>
            {'. Add '}
            <b>/join</b>
            {' to land on the mechanic sign-up page.'}
          </p>
        </>
      )}
    </section>
  );
}

export const STRIPE_UNCHECKED = 'Stripe could not be checked just now.';

function moneyNote(schedule: string | null): string {
  const when = schedule && schedule !== 'unknown' ? schedule : 'on the schedule set in Stripe';
  return (
    "Your platform fee lands on the business's Stripe balance the moment an operator pays, less Stripe's " +
    'processing fee (about 2.9% + 30¢ of the whole charge). It clears in about 2 business days, then goes to ' +
    `your bank ${when}, and the bank shows it 1 to 2 business days later. A mechanic's share goes straight to ` +
    'their own Stripe account, unless their payout setup was unfinished when the job was paid; then it waits ' +
    'here until dispatch settles it.'
  );
}

function MoneyBody({ loaded }: { loaded: LoadState<PlatformMoney> }) {
  if (loaded.status === 'failed') return <p className="meta biz-wide">{STRIPE_UNCHECKED}</p>;
  if (!loaded.data) return <p className="lede biz-wide">Checking Stripe…</p>;
  const { live, why } = loaded.data;
  if (!live) return <p className="meta biz-wide">{why || STRIPE_UNCHECKED}</p>;
  return (
    <>
      <FigureStat
        label="Paid to the bank"
        value={moneyOrDash(live.paidOutCents)}
        sub={live.paidOutComplete ? 'every payout so far' : 'the last 100 payouts'}
      />
      <FigureStat label="Clearing" value={moneyOrDash(live.pendingCents)} sub="paid, not yet cleared" />
      <FigureStat
        label="Ready to pay out"
        value={moneyOrDash(live.availableCents)}
        sub="goes on the next payout day"
      />
      <FigureStat
        label="On its way"
        value={moneyOrDash(live.nextPayout?.amountCents ?? null)}
        sub={live.nextPayout ? `arriving ${dayLabel(live.nextPayout.arrivesOn)}` : 'no payout in progress'}
      />
      <FigureStat
        label="Last payout"
        value={moneyOrDash(live.lastPayout?.amountCents ?? null)}
        sub={live.lastPayout ? dayLabel(live.lastPayout.arrivesOn) : 'none yet'}
      />
    </>
  );
}

export function PlatformMoneyPanel({ api }: { api: ApiClient }) {
  const loaded = useLoad(() => api.platformMoney(), [api]);
  const schedule = loaded.data?.schedule ?? null;
  return (
    <FigureGroup title="Your money on Stripe" note={moneyNote(schedule)}>
      <MoneyBody loaded={loaded} />
    </FigureGroup>
  );
}
