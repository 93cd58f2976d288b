import { afterEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { Card, EarningsFigures, WalletSummary } from '../../core/api/records/money';
import { dataResponse, errorResponse } from '../../../test/fakeFetch';
import { clientFixture, mechanicMeFixture, meFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { cardBrandName } from './cardBrands';
import { EarningsSummary } from './EarningsSummary';
import { MaintenanceSpend } from './MaintenanceSpend';
import { PaymentMethods } from './PaymentMethods';
import { PayoutsAndId } from './PayoutsAndId';
import { signedAmount, WalletPanel } from './WalletPanel';
import type { Me } from '../../core/api/records/account';
import { SettingsHub } from '../SettingsHub';
import type { SettingsPage } from '../../ui/format/settingsTexts';
import { confirmation } from '../../../test/confirmDialog';

const opened = vi.hoisted(() => [] as string[]);
vi.mock('../../core/device/openExternal', () => ({
  openExternal: (url: string) => {
    opened.push(url);
    return Promise.resolve();
  },
}));

afterEach(() => {
  opened.length = 0;
  vi.restoreAllMocks();
});

const apiWith = (routes: RouteAnswers) => {
  const fake = routeFetch(routes);
  return { api: clientFixture(fake.fetch).api, calls: fake.calls };
};
const noop = () => {};

describe('PayoutsAndId', () => {
  it('draws nothing in its to-do form once payouts are ready and the ID verified; the full form shows both badges', () => {
    const { api } = apiWith({});
    const me = mechanicMeFixture({ payouts: 'ready', idVerification: 'VERIFIED', stripeOn: true });
    const { container, unmount } = render(<PayoutsAndId api={api} me={me} onMeChanged={noop} todoOnly />);
    expect(container).toBeEmptyDOMElement();
    unmount();
    render(<PayoutsAndId api={api} me={me} onMeChanged={noop} />);
    expect(screen.getByRole('heading', { name: 'Getting paid' })).toBeInTheDocument();
    expect(screen.getByText('Payouts set up')).toBeInTheDocument();
    expect(screen.getByText('ID verified')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('offers no buttons while card payments are off, but still says what the ID needs', () => {
    const { api } = apiWith({});
    render(
      <PayoutsAndId
        api={api}
        me={mechanicMeFixture({ stripeOn: false, payouts: 'not_started', idVerification: 'UNVERIFIED' })}
        onMeChanged={noop}
        todoOnly
      />,
    );
    expect(screen.getByRole('heading', { name: 'Before you can be paid' })).toBeInTheDocument();
    expect(screen.getByText(/Payout setup opens once card payments are switched on/)).toBeInTheDocument();
    expect(screen.getByText(/Check your government ID/)).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    ['PENDING', 'Your ID check is in progress. You can take jobs once it clears.', false],
    ['FAILED', 'Your ID check did not go through. Try again. You need it to take jobs.', true],
    [
      'SOMETHING_NEW',
      'Check your government ID. You need it to take jobs, and operators see that it was checked.',
      false,
    ],
  ] as const)('an ID state of %s shows its note (button: %s)', (state, note, button) => {
    const { api } = apiWith({});
    const me = mechanicMeFixture({ stripeOn: true, payouts: 'ready', idVerification: state as 'PENDING' });
    render(<PayoutsAndId api={api} me={me} onMeChanged={noop} />);
    expect(screen.getByText(note)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Check my ID' }) !== null).toBe(button);
  });

  it('opens the payout setup the service returns, but only at an https address', async () => {
    let url = 'https://connect.payments.test/onboarding/u-1';
    const { api } = apiWith({ 'POST /me/payouts': () => dataResponse({ url }) });
    const me = mechanicMeFixture({ stripeOn: true, payouts: 'incomplete', idVerification: 'VERIFIED' });
    render(<PayoutsAndId api={api} me={me} onMeChanged={noop} />);
    await userEvent.click(screen.getByRole('button', { name: 'Finish payout setup' }));
    await waitFor(() => expect(opened).toEqual(['https://connect.payments.test/onboarding/u-1']));
    url = 'javascript:alert(1)';
    await userEvent.click(screen.getByRole('button', { name: 'Finish payout setup' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
    url = 'http://connect.payments.test/onboarding/u-1';
    await userEvent.click(screen.getByRole('button', { name: 'Finish payout setup' }));
    expect(opened).toHaveLength(1);
  });

  it('shows the refusal in its own words and reloads the account when the window gets the focus back', async () => {
    const me = mechanicMeFixture({ stripeOn: true, payouts: 'not_started', idVerification: 'VERIFIED' });
    const { api } = apiWith({
      'POST /me/payouts': () => errorResponse(409, 'conflict', 'Dispatch has paused payout setup.'),
      'GET /me': ok(mechanicMeFixture({ payouts: 'ready' })),
    });
    const changed = vi.fn();
    render(<PayoutsAndId api={api} me={me} onMeChanged={changed} />);
    await userEvent.click(screen.getByRole('button', { name: 'Set up payouts' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Dispatch has paused payout setup.');
    act(() => void window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(changed).toHaveBeenCalledTimes(1));
  });
});

function wallet(fields: Partial<WalletSummary> = {}): WalletSummary {
  return {
    balanceCents: 120_000,
    availableCents: 100_000,
    pendingCents: 20_000,
    nextPayout: { amountCents: 100_000, arrivesOn: '2026-12-18', estimated: false },
    paidOutCents: 500_000,
    earnings: [],
    activity: [],
    schedule: 'every Tuesday and Friday',
    ...fields,
  };
}

describe('WalletPanel', () => {
  it('shows the balance, the payout day as a calendar date and the activity signs', async () => {
    // The earnings chart counts its days back from today: a fixed today keeps its labels apart from
    // the activity's dates.
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-16T20:00:00Z'));
    onTestFinished(() => {
      vi.useRealTimers();
    });
    const { api } = apiWith({
      'GET /me/wallet': ok({
        wallet: wallet({
          activity: [
            {
              label: 'Payment for N512QV',
              detail: 'Omar Haddad',
              at: '2026-12-14T18:00:00Z',
              amountCents: 62_114,
              reversedCents: 0,
            },
            {
              label: 'Payout to your bank',
              detail: '',
              at: '2026-12-11T18:00:00Z',
              amountCents: -50_000,
              reversedCents: 0,
            },
            {
              label: 'Adjustment',
              detail: 'Rounding',
              at: '2026-12-10T18:00:00Z',
              amountCents: 0,
              reversedCents: 0,
            },
            {
              label: 'Payment for N4410F',
              detail: 'Omar',
              at: '2026-12-09T18:00:00Z',
              amountCents: 1_000,
              reversedCents: 1_000,
            },
          ],
        }),
      }),
    });
    render(<WalletPanel api={api} />);
    expect(screen.getByText('Checking with Stripe…')).toBeInTheDocument();
    expect(await screen.findByText('$1,200')).toBeInTheDocument();
    expect(screen.getByText('$1,000 ready · $200 still clearing')).toBeInTheDocument();
    expect(screen.getByText('Next payout')).toBeInTheDocument();
    expect(screen.getByText('Fri, Dec 18')).toBeInTheDocument();
    expect(screen.getByText('+$621.14')).toHaveClass('money-in');
    expect(screen.getByText('−$500')).toBeInTheDocument();
    expect(screen.getByText('$0', { selector: '.wallet-amount' })).not.toHaveClass('money-in');
    expect(screen.getByText('Dec 11')).toBeInTheDocument();
    expect(screen.getByText('Rounding · Dec 10')).toBeInTheDocument();
    expect(screen.getByText('Omar · Dec 9 · $10 refunded')).toBeInTheDocument();
    expect(
      screen.getByText(/goes to your bank automatically every Tuesday and Friday; there is nothing/),
    ).toBeInTheDocument();
  });

  it('with earnings all older than the range shows bars of nothing, $0 and a top of $1; a pick goes when the range changes', async () => {
    const { api } = apiWith({
      'GET /me/wallet': ok({
        wallet: wallet({ nextPayout: null, earnings: [{ at: '2020-01-01T12:00:00Z', netCents: 9_000 }] }),
      }),
    });
    render(<WalletPanel api={api} />);
    const chart = await screen.findByRole('img', { name: /^Earnings by week: / });
    expect(screen.getByText('None')).toBeInTheDocument();
    expect(screen.queryByText('Expected to arrive')).toBeNull();
    expect(chart.parentElement!.querySelectorAll('.wallet-fill[style*="height: 0%"]')).toHaveLength(4);
    expect(screen.getAllByText(/^\$/, { selector: '.wallet-gridline' }).map((l) => l.textContent)).toEqual([
      '$1',
      '$1',
      '$0',
    ]);
    const bars = screen.getAllByRole('button', { pressed: false, name: /: \$0$/ });
    await userEvent.click(bars[1]!);
    expect(bars[1]).toHaveAttribute('aria-pressed', 'true');
    await userEvent.click(screen.getByRole('button', { name: '1W' }));
    expect(screen.getByRole('img', { name: /^Earnings by day: / })).toBeInTheDocument();
    expect(screen.queryAllByRole('button', { pressed: true }).map((b) => b.textContent)).toEqual(['1W']);
    expect(screen.getByText('$0', { selector: '.wallet-figure' })).toBeInTheDocument();
  });

  it('says Stripe did not answer when the load fails, and draws nothing for no wallet', async () => {
    const failing = apiWith({ 'GET /me/wallet': () => errorResponse(502, 'upstream', 'Stripe is down.') });
    const { unmount } = render(<WalletPanel api={failing.api} />);
    expect(await screen.findByText(/Stripe did not answer just now/)).toBeInTheDocument();
    unmount();
    const empty = apiWith({ 'GET /me/wallet': ok({ wallet: null }) });
    const { container } = render(<WalletPanel api={empty.api} />);
    await waitFor(() => expect(container).toBeEmptyDOMElement());
  });

  it('opens the dashboard only over https; a refused address is not reported as no connection', async () => {
    let url = 'https://connect.payments.test/express/u-1';
    const { api } = apiWith({
      'GET /me/wallet': ok({ wallet: wallet() }),
      'POST /me/payouts/dashboard': () => dataResponse({ url }),
    });
    render(<WalletPanel api={api} />);
    const button = await screen.findByRole('button', { name: 'See every payout in Stripe' });
    await userEvent.click(button);
    await waitFor(() => expect(opened).toEqual([url]));
    url = 'file:///etc/passwd';
    await userEvent.click(button);
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
    expect(opened).toHaveLength(1);
  });

  it('signs amounts with a real minus sign', () => {
    expect([signedAmount(1), signedAmount(-1_050), signedAmount(0)]).toEqual(['+$0.01', '−$10.50', '$0']);
  });
});

describe('EarningsSummary', () => {
  const figures = {
    grossCents: 100_000,
    feeCents: 10_000,
    netCents: 90_000,
    jobs: 3,
    jobsWithAmount: 2,
    feePct: 10,
  };
  it.each([
    [
      { ...figures },
      'Across 3 closed-out jobs. The 10% fee is taken on labour',
      '1 job has no amount recorded, so it is not in these totals.',
    ],
    [
      { ...figures, jobsWithAmount: 1, topRatedFeePct: 8 },
      'The 10% fee (8% once you are Top Rated) is taken',
      '2 jobs have no amount recorded, so they are not in these totals.',
    ],
    [
      { ...figures, jobs: 1, jobsWithAmount: 1, processing: '2.9% + 30¢' },
      'Across 1 closed-out job. No platform fee on mechanics since 18 November 2026: only card processing (2.9% + 30¢)',
      null,
    ],
  ] as [EarningsFigures, string, string | null][])('words the figures', async (answer, line, missing) => {
    const onOpen = vi.fn();
    const { api } = apiWith({ 'GET /me/earnings': ok(answer) });
    render(<EarningsSummary api={api} onOpen={onOpen} />);
    expect(await screen.findByText((t) => t.includes(line))).toBeInTheDocument();
    expect(
      screen.getByText(answer.processing !== undefined ? 'Fees and card processing' : 'Platform fee'),
    ).toBeInTheDocument();
    if (missing) expect(screen.getByText(missing)).toBeInTheDocument();
    else expect(screen.queryByText(/no amount recorded/)).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Every job, and a CSV for your records' }));
    expect(onOpen).toHaveBeenCalled();
  });

  it('draws nothing when the load fails', async () => {
    const { api, calls } = apiWith({ 'GET /me/earnings': () => errorResponse(500, 'internal', 'Oops.') });
    const { container } = render(<EarningsSummary api={api} onOpen={noop} />);
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(container).toBeEmptyDOMElement();
  });
});

describe('MaintenanceSpend', () => {
  it('gives the figures and the refunded count, and the way into the ledger', async () => {
    const onOpen = vi.fn();
    const { api } = apiWith({
      'GET /me/spend': ok({ lines: 4, recordedCents: 250_000, settledCents: 180_000, linesRefunded: 1 }),
    });
    render(<MaintenanceSpend api={api} onOpen={onOpen} />);
    expect(await screen.findByText('$2,500')).toBeInTheDocument();
    expect(screen.getByText('Refunded')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Every job, and a CSV for your records' }));
    expect(onOpen).toHaveBeenCalled();
  });

  it.each([
    ['offline', () => 'offline' as const],
    ['refused', () => errorResponse(403, 'forbidden', 'Only operators have maintenance spend.')],
  ])('a %s load says the page could not be loaded', async (_name, answer) => {
    const { api } = apiWith({ 'GET /me/spend': answer });
    render(<MaintenanceSpend api={api} onOpen={noop} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'This could not be loaded just now. Check your connection and open it again.',
    );
  });

  it('says nothing happened yet without lines', async () => {
    const { api } = apiWith({
      'GET /me/spend': ok({ lines: 0, recordedCents: 0, settledCents: 0, linesRefunded: 0 }),
    });
    render(<MaintenanceSpend api={api} onOpen={noop} />);
    expect(await screen.findByText(/Nothing yet. Once a job is finished/)).toBeInTheDocument();
  });
});

const card = (fields: Partial<Card>): Card => ({
  id: 'card_1',
  brand: 'visa',
  last4: '4242',
  expMonth: 4,
  expYear: 2029,
  isDefault: false,
  expired: false,
  ...fields,
});

describe('PaymentMethods', () => {
  it('names brands outside the table by their own word', () => {
    expect(cardBrandName('diners')).toBe('Diners Club');
    expect(cardBrandName('elo')).toBe('Elo');
  });

  it('moves the default, removes a card after asking, and reloads on focus', async () => {
    let cards = [
      card({ id: 'a', isDefault: true }),
      card({ id: 'b', brand: 'mastercard', last4: '5454', expMonth: 11, expYear: 2031 }),
    ];
    const { api, calls } = apiWith({
      'GET /me/cards': () => dataResponse({ enabled: true, cards }),
      'PUT /me/cards/b': () => {
        cards = cards.map((c) => ({ ...c, isDefault: c.id === 'b' }));
        return dataResponse({ cards });
      },
      'DELETE /me/cards/a': () => {
        cards = cards.filter((c) => c.id !== 'a');
        return dataResponse({ cards });
      },
    });
    render(<PaymentMethods api={api} />);
    const visa = await screen.findByRole('button', { name: /Visa 4242/ });
    expect(visa).toHaveAttribute('aria-pressed', 'true');
    expect(visa).toBeDisabled();
    expect(screen.getByText('Expires 11/31')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: /Mastercard 5454/ }));
    await waitFor(() =>
      expect(screen.getByRole('button', { name: /Mastercard 5454/ })).toHaveAttribute('aria-pressed', 'true'),
    );
    const [removeVisa] = screen.getAllByRole('button', { name: 'Remove' });
    await userEvent.click(removeVisa!);
    await userEvent.click(confirmation('Remove Visa 4242?').no);
    expect(calls.some((c) => c.method === 'DELETE')).toBe(false);
    await userEvent.click(removeVisa!);
    await userEvent.click(confirmation('Remove Visa 4242?').yes);
    await waitFor(() => expect(screen.queryByRole('button', { name: /Visa 4242/ })).toBeNull());
    const loads = calls.filter((c) => c.method === 'GET').length;
    act(() => void window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(calls.filter((c) => c.method === 'GET').length).toBe(loads + 1));
  });

  it('a slow card-list answer never brings back a card removed after it was asked for', async () => {
    let cards = [card({ id: 'a', isDefault: true }), card({ id: 'b', last4: '5454' })];
    let answerSlowLoad: (() => void) | null = null;
    let loads = 0;
    const { api } = apiWith({
      'GET /me/cards': () => {
        loads += 1;
        const listed = { enabled: true, cards };
        if (loads === 1) return dataResponse(listed);
        return new Promise((resolve) => (answerSlowLoad = () => resolve(dataResponse(listed))));
      },
      'DELETE /me/cards/b': () => {
        cards = cards.filter((c) => c.id !== 'b');
        return dataResponse({ cards });
      },
    });
    render(<PaymentMethods api={api} />);
    await screen.findByRole('button', { name: /Visa 5454/ });
    act(() => void window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(answerSlowLoad).not.toBeNull());
    await userEvent.click(screen.getAllByRole('button', { name: 'Remove' })[1]!);
    await userEvent.click(confirmation('Remove Visa 5454?').yes);
    await waitFor(() => expect(screen.queryByRole('button', { name: /Visa 5454/ })).toBeNull());
    await act(async () => answerSlowLoad!());
    expect(screen.queryByRole('button', { name: /Visa 5454/ })).toBeNull();
    expect(screen.getByRole('button', { name: /Visa 4242/ })).toBeInTheDocument();
  });

  it('with only expired cards says how a card helps, keeps the add row and lists the expired ones', async () => {
    const { api } = apiWith({
      'GET /me/cards': ok({ enabled: true, cards: [card({ brand: 'amex', last4: '0005', expired: true })] }),
    });
    render(<PaymentMethods api={api} />);
    // The list is read once the service has answered: the note alone also shows while it loads.
    expect(await screen.findByRole('heading', { name: 'Unavailable' })).toBeInTheDocument();
    expect(
      screen.getByText(/Add a card and each job is paid when the mechanic signs it off/),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Add payment method/ })).toBeInTheDocument();
    expect(screen.getByText('This card has expired')).toBeInTheDocument();
  });

  it('opens the card page only over https, and says so when card payments are off', async () => {
    let url = 'http://checkout.payments.test/cards/new';
    const { api } = apiWith({
      'GET /me/cards': ok({ enabled: true, cards: [] }),
      'POST /me/cards': () => dataResponse({ url }),
    });
    const { unmount } = render(<PaymentMethods api={api} />);
    const add = await screen.findByRole('button', { name: /Add payment method/ });
    await userEvent.click(add);
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
    expect(opened).toEqual([]);
    url = 'https://checkout.payments.test/cards/new';
    await userEvent.click(add);
    await waitFor(() => expect(opened).toEqual([url]));
    unmount();
    const off = apiWith({ 'GET /me/cards': ok({ enabled: false, cards: [] }) });
    render(<PaymentMethods api={off.api} />);
    expect(
      await screen.findByText('Card payments are not switched on yet. Dispatch will tell you when they are.'),
    ).toBeInTheDocument();
  });

  it('keeps the list and shows the error when a load fails', async () => {
    const { api } = apiWith({ 'GET /me/cards': () => 'offline' });
    render(<PaymentMethods api={api} />);
    expect(await screen.findByRole('alert')).toHaveTextContent('No connection. This needs one.');
    expect(screen.queryByText('Loading…')).toBeNull();
  });
});

describe('the settings pages', () => {
  const hub = (me: Me, page: SettingsPage, routes: RouteAnswers, onOpenLedger = vi.fn()) => {
    const { api } = apiWith(routes);
    render(
      <SettingsHub
        api={api}
        me={me}
        onMeChanged={noop}
        onOpenJob={noop}
        onOpenDesk={noop}
        onOpenLedger={onOpenLedger}
        onOpenHowItWorks={noop}
        page={page}
        onOpenPage={noop}
        onOpenTab={noop}
        onBack={noop}
      />,
    );
    return onOpenLedger;
  };

  it("mount the operator's spend page, whose link opens the spend ledger", async () => {
    const onOpenLedger = hub(meFixture({ role: 'OPERATOR' }), 'spend', {
      'GET /me/spend': ok({ lines: 1, recordedCents: 100, settledCents: 100, linesRefunded: 0 }),
    });
    await userEvent.click(
      await screen.findByRole('button', { name: 'Every job, and a CSV for your records' }),
    );
    expect(onOpenLedger).toHaveBeenCalledWith('spend');
  });

  it("mount the mechanic's earnings page: the wallet only once payouts are ready", async () => {
    const routes = {
      'GET /me/wallet': ok({ wallet: wallet() }),
      'GET /me/earnings': ok({
        grossCents: 0,
        feeCents: 0,
        netCents: 0,
        jobs: 0,
        jobsWithAmount: 0,
        feePct: 10,
      }),
    };
    hub(mechanicMeFixture({ payouts: 'incomplete', stripeOn: true }), 'earnings', routes);
    expect(await screen.findByRole('heading', { name: 'Before you can be paid' })).toBeInTheDocument();
    expect(await screen.findByRole('heading', { name: 'From your jobs' })).toBeInTheDocument();
    expect(screen.queryByText('Total balance')).toBeNull();
  });

  it('draw nothing of a page that is not for the account', async () => {
    hub(mechanicMeFixture(), 'cards', { 'GET /me/cards': ok({ enabled: true, cards: [] }) });
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Payment methods');
    expect(screen.queryByText('Loading…')).toBeNull();
  });
});
