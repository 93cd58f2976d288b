import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { LinkFiguresPanel, PlatformMoneyPanel } from './panels';

const api = (calls: Record<string, ReturnType<typeof vi.fn>>) => calls as unknown as ApiClient;

describe('LinkFiguresPanel', () => {
  it('counts each link in words, singular for one, and names the links to use', async () => {
    const linkFigures = vi.fn().mockResolvedValue({
      days: 30,
      base: 'https://quorvel.test/go',
      links: [{ source: 'tiktok', label: 'TikTok', visits: 1, mechanics: 1, operators: 0 }],
    });
    render(<LinkFiguresPanel api={api({ linkFigures })} />);
    expect(await screen.findByText('1 visit · 1 mechanic · 0 operators signed up')).toBeInTheDocument();
    expect(screen.getByRole('heading')).toHaveTextContent('Where people come from · last 30 days');
    expect(screen.getByText('https://quorvel.test/go/instagram')).toBeInTheDocument();
  });

  it('is not drawn when its call fails', async () => {
    const linkFigures = vi.fn().mockRejectedValue(new Error('down'));
    const { container } = render(<LinkFiguresPanel api={api({ linkFigures })} />);
    await vi.waitFor(() => expect(container).toBeEmptyDOMElement());
  });
});

describe('PlatformMoneyPanel', () => {
  it('shows the live figures with the payout days, and the schedule in its note', async () => {
    const platformMoney = vi.fn().mockResolvedValue({
      schedule: 'weekly, on Mondays',
      live: {
        paidOutCents: 74_848,
        paidOutComplete: false,
        pendingCents: 0,
        availableCents: 5_346,
        nextPayout: null,
        lastPayout: { amountCents: 12_831, arrivesOn: '2026-12-11' },
      },
    });
    render(<PlatformMoneyPanel api={api({ platformMoney })} />);
    expect(await screen.findByText('the last 100 payouts')).toBeInTheDocument();
    expect(screen.getByText('no payout in progress')).toBeInTheDocument();
    expect(screen.getByText('Fri, Dec 11')).toBeInTheDocument();
    expect(screen.getByText(/then goes to your bank weekly, on Mondays,/)).toBeInTheDocument();
  });

  it('gives the reason when the live figures are missing', async () => {
    const platformMoney = vi
      .fn()
      .mockResolvedValue({ schedule: 'unknown', live: null, why: 'Stripe is not set up.' });
    render(<PlatformMoneyPanel api={api({ platformMoney })} />);
    expect(await screen.findByText('Stripe is not set up.')).toBeInTheDocument();
  });
});
