import { render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { DeskSection } from '../DeskSection';
import { pricingFixture } from '../../../test/fixtures/pricing';
import { DeskBusinessPage } from './DeskBusinessPage';
import type { BusinessFigures } from '../../core/api/records/deskBusiness';

function figures(fields: Partial<BusinessFigures['now']['liquidity']> = {}): BusinessFigures {
  return {
    windowDays: 30,
    now: {
      liquidity: {
        fillRatePct: 80,
        accepted: 8,
        posted: 10,
        medianTimeToAcceptMins: 125,
        openNow: 2,
        oldestOpenHours: 24,
        ...fields,
      },
      money: {
        gmvCents: 500_000,
        paidJobs: 1,
        platformFeeCents: 65_000,
        takeRatePct: 12,
        avgOrderValueCents: 50_000,
        leakageCents: 18_000,
        recordedWorkCents: 518_000,
        paidWorkCents: 500_000,
      },
      marketplace: {
        repeatRatePct: 25,
        repeatOperators: 1,
        operatorsWhoPosted: 4,
        operators: 6,
        mechanicsVerified: 9,
        mechanics: 12,
        mechanicsActive: 5,
      },
      quality: {
        cancelledPct: 10,
        refundedPct: 0,
        avgRating: 4.5,
        reviews: 1,
        frozenJobs: 0,
        suspendedMechanics: 0,
        closedOutWithoutCost: 1,
        closedOutTotal: 9,
      },
    },
    change: { fillRatePct: -5, cancelledPct: -5, posted: 0 },
    pilot: {
      since: null,
      paidJobs: 20,
      repeatOperators: 2,
      repeatMechanics: 5,
      medianMinsToOnSite: null,
      contributionPerJobCents: 0,
      insurancePerJobCents: null,
      targets: { paidJobs: 20, repeatOperators: 5, repeatMechanics: 5 },
    },
  };
}

function ownerApi(answer: BusinessFigures) {
  return {
    businessFigures: vi.fn().mockResolvedValue(answer),
    mechanicInvites: vi.fn().mockResolvedValue({ invites: [], readyMechanics: 3, target: 25, counts: {} }),
    linkFigures: vi.fn().mockRejectedValue(new Error('down')),
    platformMoney: vi.fn().mockResolvedValue({ schedule: 'unknown', live: null, why: '' }),
    pricing: vi.fn().mockResolvedValue(pricingFixture()),
    deskConfig: vi.fn().mockReturnValue(new Promise(() => {})),
  };
}

const stat = (label: string) => screen.getByText(label, { selector: '.field-label' }).closest('.biz-stat')!;

describe('DeskBusinessPage', () => {
  it('shows the figure groups with their changes, call-outs and the pilot scorecard', async () => {
    const api = ownerApi(figures());
    render(<DeskBusinessPage api={api as unknown as ApiClient} owner onGo={vi.fn()} onOpenJob={vi.fn()} />);
    expect(
      await screen.findByText('Last 30 days, compared with the 30 before.', { exact: false }),
    ).toBeInTheDocument();
    expect(within(stat('Fill rate') as HTMLElement).getByText('▼ 5% vs previous, worse')).toHaveClass('bad');
    expect(within(stat('Cancelled') as HTMLElement).getByText('▼ 5% vs previous, better')).toHaveClass(
      'good',
    );
    expect(within(stat('Jobs posted') as HTMLElement).getByText('unchanged')).toBeInTheDocument();
    expect(stat('Median time to accept')).toHaveTextContent('2h 5m');
    // Exactly a day old is not yet an alert.
    expect(stat('Open right now')).toHaveClass('biz-stat');
    expect(stat('Open right now')).toHaveTextContent('oldest waiting 24h');
    expect(stat('GMV')).toHaveTextContent('1 paid job');
    expect(stat('Average rating')).toHaveTextContent('4.501 review');
    expect(screen.getByText('$180 of work was done here but settled elsewhere')).toBeInTheDocument();
    // The platform's side of the comparison is the work paid here, without the service fee in it.
    expect(
      screen.getByText(/^: mechanics recorded \$5,180 of work while \$5,000 went through the platform\./),
    ).toBeInTheDocument();
    expect(screen.getByText('1 of 9 closed-out jobs have no cost recorded.')).toBeInTheDocument();
    expect(screen.queryByText(/No activity in this window yet/)).toBeNull();
    expect(stat('Paid jobs')).toHaveClass('highlight');
    expect(stat('Left per paid job')).not.toHaveClass('alert');
    expect(stat('Left per paid job')).toHaveTextContent('fee − Stripe; insurance not yet priced');
    expect(screen.getByText(/^All time\. /)).toBeInTheDocument();
    expect(await screen.findByText('3 of 25 ready to take a job')).toBeInTheDocument();
    expect(await screen.findByText('Stripe could not be checked just now.')).toBeInTheDocument();
    expect(screen.getByText(/then goes to your bank on the schedule set in Stripe,/)).toBeInTheDocument();
    expect(screen.queryByText(/Where people come from/)).toBeNull();
    expect(await screen.findByText('Pricing settings')).toBeInTheDocument();
  });

  it('turns "Open right now" to an alert once the oldest job waited over a day, and says when nothing moved', async () => {
    const answer = figures({ oldestOpenHours: 25, posted: 0, accepted: 0 });
    answer.now.money.paidJobs = 0;
    render(
      <DeskBusinessPage
        api={ownerApi(answer) as unknown as ApiClient}
        owner
        onGo={vi.fn()}
        onOpenJob={vi.fn()}
      />,
    );
    expect(await screen.findByText(/No activity in this window yet/)).toBeInTheDocument();
    expect(stat('Open right now')).toHaveClass('alert');
  });

  it.each([
    ['the business page itself', false],
    ['the business section', true],
  ])(
    'gives anyone but the owner the configuration page through %s, and never asks for the figures',
    async (_way, throughSection) => {
      const api = ownerApi(figures());
      const props = {
        api: api as unknown as ApiClient,
        owner: false,
        onGo: vi.fn(),
        onOpenJob: vi.fn(),
        onOpenChat: vi.fn(),
      };
      render(
        throughSection ? (
          <DeskSection {...props} me={null} section="business" />
        ) : (
          <DeskBusinessPage {...props} />
        ),
      );
      expect(await screen.findByRole('heading', { name: 'Configuration' })).toBeInTheDocument();
      expect(screen.getByText('Loading configuration…')).toBeInTheDocument();
      expect(api.deskConfig).toHaveBeenCalled();
      for (const call of [
        api.businessFigures,
        api.platformMoney,
        api.linkFigures,
        api.pricing,
        api.mechanicInvites,
      ])
        expect(call).not.toHaveBeenCalled();
    },
  );
});
