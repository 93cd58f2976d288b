// The owner's business page: the service's figures over a window of days against the window
// before, the pilot scorecard, the recruiting goal, where sign-ups come from, the money at the
// payment provider and the pricing settings. Only owners see it: any other role that reaches the
// business section (a section key, a stale view stack) gets the configuration page, and the
// figures are never asked for.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { useCallback } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { DeskConfigurationPage } from '../config/DeskConfigurationPage';
import { DeskHead } from '../DeskHead';
import { PricingForm } from '../pricing/PricingForm';
import type { DeskSectionKey } from '../sections';
import { useDeskLoad } from '../useDeskLoad';
import { FigureGroup, FigureStat } from './figures';
import { moneyOrDash } from '../../ui/format/money';
import { counted, hoursOrDaysText, localDate, minutesText, percentOrDash } from './figureTexts';
import { LinkFiguresPanel, PlatformMoneyPanel, RecruitingGoal } from './panels';
import type { BusinessFigures, PilotScorecard } from '../../core/api/records/deskBusiness';

export interface DeskBusinessPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenJob: (id: string) => void;
}

/** The change of a figure since the window before, or null when there is none to compare. */
const changeOf = (figures: BusinessFigures, key: keyof BusinessFigures['change']) =>
  figures.change[key] ?? null;

/** Whether a grounded aircraft gets a mechanic: fill rate, time to accept, what waits. */
function LiquidityFigures({ figures }: { figures: BusinessFigures }) {
  const { liquidity } = figures.now;
  const change = (key: keyof BusinessFigures['change']) => changeOf(figures, key);
  return (
    <FigureGroup
      title="Liquidity"
      note="Whether a grounded aircraft actually gets a mechanic. The product, before it is a business."
    >
      <FigureStat
        label="Fill rate"
        value={percentOrDash(liquidity.fillRatePct)}
        sub={`${liquidity.accepted} of ${liquidity.posted} posted`}
        delta={change('fillRatePct')}
      />
      <FigureStat
        label="Median time to accept"
        value={
          liquidity.medianTimeToAcceptMins === null ? '-' : minutesText(liquidity.medianTimeToAcceptMins)
        }
        sub="posted → mechanic accepted"
        delta={change('medianTimeToAcceptMins')}
        lowerIsBetter
      />
      <FigureStat
        label="Open right now"
        value={liquidity.openNow}
        sub={
          liquidity.oldestOpenHours === null
            ? 'nothing waiting'
            : `oldest waiting ${hoursOrDaysText(liquidity.oldestOpenHours)}`
        }
        alert={liquidity.oldestOpenHours !== null && liquidity.oldestOpenHours > 24}
      />
      <FigureStat label="Jobs posted" value={liquidity.posted} delta={change('posted')} />
    </FigureGroup>
  );
}

function Figures({ figures }: { figures: BusinessFigures }) {
  const { liquidity, money, marketplace, quality } = figures.now;
  const change = (key: keyof BusinessFigures['change']) => changeOf(figures, key);
  const onHold = quality.frozenJobs + quality.suspendedMechanics;
  const days = figures.windowDays;
  return (
    <>
      <p className="meta">
        {`Last ${days} days, compared with the ${days} before. Owner-only: dispatchers do not see this page.`}
      </p>
      {liquidity.posted === 0 && money.paidJobs === 0 && (
        <p className="desk-callout">
          {
            'No activity in this window yet, so the figures below are zero rather than bad. The two worth watching first are '
          }
          <b>fill rate</b>
          {' and '}
          <b>median time to accept</b>
          {' : everything else is downstream of whether a grounded aircraft actually gets a mechanic.'}
        </p>
      )}
      <LiquidityFigures figures={figures} />
      <FigureGroup title="Money" note="GMV is what customers paid. Revenue is what the business kept.">
        <FigureStat
          label="GMV"
          value={moneyOrDash(money.gmvCents)}
          sub={counted(money.paidJobs, 'paid job')}
          delta={change('gmvCents')}
        />
        <FigureStat
          label="Platform revenue"
          value={moneyOrDash(money.platformFeeCents)}
          sub="each job at its own rate, less promotions"
          delta={change('platformFeeCents')}
        />
        <FigureStat
          label="Effective take rate"
          value={percentOrDash(money.takeRatePct)}
          sub="against all work done here"
          delta={change('takeRatePct')}
        />
        <FigureStat
          label="Average order"
          value={moneyOrDash(money.avgOrderValueCents)}
          delta={change('avgOrderValueCents')}
        />
      </FigureGroup>
      {money.leakageCents > 0 && (
        <p className="desk-callout">
          <b>{`${moneyOrDash(money.leakageCents)} of work was done here but settled elsewhere`}</b>
          {` : mechanics recorded ${moneyOrDash(money.recordedWorkCents)} of work while ${moneyOrDash(money.paidWorkCents)} went through the platform. The marketplace earned nothing on the difference. A little is normal; a rising share means people are matching here and paying off-platform, which is the failure mode that kills marketplaces.`}
        </p>
      )}
      <FigureGroup title="Marketplace" note="Supply, demand, and whether anyone comes back.">
        <FigureStat
          label="Repeat operators"
          value={percentOrDash(marketplace.repeatRatePct)}
          sub={`${marketplace.repeatOperators} of ${marketplace.operatorsWhoPosted} posted twice`}
          highlight
        />
        <FigureStat
          label="Operators"
          value={marketplace.operators}
          sub={`${marketplace.operatorsWhoPosted} have posted`}
        />
        <FigureStat
          label="Verified mechanics"
          value={marketplace.mechanicsVerified}
          sub={`of ${marketplace.mechanics} signed up`}
        />
        <FigureStat
          label="Active mechanics"
          value={marketplace.mechanicsActive}
          sub="accepted a job this window"
          delta={change('mechanicsActive')}
        />
      </FigureGroup>
      <FigureGroup title="Quality and risk" note="What would make someone not come back.">
        <FigureStat
          label="Cancelled"
          value={percentOrDash(quality.cancelledPct)}
          delta={change('cancelledPct')}
          lowerIsBetter
        />
        <FigureStat
          label="Refunded"
          value={percentOrDash(quality.refundedPct)}
          delta={change('refundedPct')}
          lowerIsBetter
        />
        <FigureStat
          label="Average rating"
          value={quality.avgRating === null ? '-' : quality.avgRating.toFixed(2)}
          sub={counted(quality.reviews, 'review')}
        />
        <FigureStat
          label="On hold"
          value={onHold}
          sub={`${counted(quality.frozenJobs, 'job')}, ${counted(quality.suspendedMechanics, 'mechanic')}`}
          alert={onHold > 0}
        />
      </FigureGroup>
      {quality.closedOutWithoutCost > 0 && (
        <p className="desk-callout">
          <b>{`${quality.closedOutWithoutCost} of ${quality.closedOutTotal} closed-out jobs have no cost recorded.`}</b>{' '}
          {'Those are invisible to revenue '}
          <em>and</em>
          {
            ' to the rate data behind the estimates operators see before posting. Worth chasing the mechanics concerned to file a correction.'
          }
        </p>
      )}
      <p className="meta">
        Figures come from completion summaries and Stripe payment status. GMV counts only money that moved
        through the platform.
      </p>
      {figures.pilot && <Pilot pilot={figures.pilot} />}
    </>
  );
}

function Pilot({ pilot }: { pilot: PilotScorecard }) {
  const since = pilot.since ? `Since ${localDate(pilot.since)}. ` : 'All time. ';
  const goal = (label: string, value: number, target: number, sub: string) => (
    <FigureStat label={label} value={`${value} / ${target}`} sub={sub} highlight={value >= target} />
  );
  return (
    <FigureGroup
      title="Pilot scorecard"
      note={`${since}Real jobs only, not review accounts, not your own test profile. Done when every goal is met and each job leaves money over.`}
    >
      {goal('Paid jobs', pilot.paidJobs, pilot.targets.paidJobs, 'completed and paid')}
      {goal(
        'Repeat operators',
        pilot.repeatOperators,
        pilot.targets.repeatOperators,
        'came back for a second job',
      )}
      {goal('Repeat mechanics', pilot.repeatMechanics, pilot.targets.repeatMechanics, 'took a second job')}
      <FigureStat
        label="Time to on site"
        value={pilot.medianMinsToOnSite === null ? '-' : minutesText(pilot.medianMinsToOnSite)}
        sub="median, matched → at the aircraft"
      />
      <FigureStat
        label="Left per paid job"
        value={moneyOrDash(pilot.contributionPerJobCents)}
        sub={
          pilot.insurancePerJobCents !== null
            ? 'fee − Stripe − insurance'
            : 'fee − Stripe; insurance not yet priced'
        }
        alert={pilot.contributionPerJobCents !== null && pilot.contributionPerJobCents < 0}
      />
    </FigureGroup>
  );
}

function OwnerBusinessPage({ api, onGo }: DeskBusinessPageProps) {
  const fetch = useCallback(() => api.businessFigures(), [api]);
  const { data, error } = useDeskLoad(fetch, { what: 'The business figures' });
  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="business" owner onGo={onGo} />
      <OutcomeLine text={error} className="banner-offline" />
      {!data && !error && <p className="lede">Loading the figures…</p>}
      {data && (
        <>
          <RecruitingGoal api={api} onOpen={() => onGo('invites')} />
          <Figures figures={data} />
          <LinkFiguresPanel api={api} />
          <PlatformMoneyPanel api={api} />
          <PricingForm api={api} />
        </>
      )}
    </main>
  );
}

export function DeskBusinessPage(props: DeskBusinessPageProps) {
  return props.owner ? <OwnerBusinessPage {...props} /> : <DeskConfigurationPage {...props} />;
}
