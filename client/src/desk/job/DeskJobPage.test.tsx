import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { deskJobFixture } from '../../../test/fixtures/desk';
import type { DeskJob } from '../../core/api/records/desk';
import { DeskJobPage } from './DeskJobPage';

type Stub = Record<string, ReturnType<typeof vi.fn>>;

function renderPage(job: DeskJob, more: Stub = {}) {
  const api: Stub = { deskJob: vi.fn().mockResolvedValue(job), ...more };
  render(
    <DeskJobPage
      api={api as unknown as ApiClient}
      id={job.id}
      onBack={vi.fn()}
      onOpenJob={vi.fn()}
      onOpenChat={vi.fn()}
    />,
  );
  return { api, user: userEvent.setup({ delay: null }) };
}

const MECHANIC = { fullName: 'Mia Torres', phone: '3035550100' };

/** A job whose restocking fee of $85 waits for the desk. */
const restockingJob = () =>
  deskJobFixture({ mechanic: MECHANIC, partsReturn: { restockingToDecideCents: 8_500, overdue: false } });

afterEach(() => vi.restoreAllMocks());

describe('DeskJobPage', () => {
  it('shows no mechanic parts for an unassigned job, but still the cancel row', async () => {
    renderPage(deskJobFixture());
    await screen.findByText('N512QV · KAPA');
    expect(screen.queryByText('Assigned mechanic')).toBeNull();
    expect(screen.queryByLabelText('ETA')).toBeNull();
    expect(screen.queryByText('Correct the status by hand')).toBeNull();
    expect(screen.getByRole('button', { name: 'Cancel request' })).toBeEnabled();
  });

  it('shows the hand corrections but no cancel row on a cancelled job that is not locked', async () => {
    renderPage(deskJobFixture({ status: 'CANCELLED', mechanic: MECHANIC }));
    await screen.findByText('Correct the status by hand');
    expect(screen.queryByRole('button', { name: 'Cancel request' })).toBeNull();
    expect(screen.getByLabelText('Note for Set en route')).toHaveValue(
      'Corrected by dispatch: mechanic en route',
    );
  });

  it('marks the current status row and sends the note as the field holds it', async () => {
    const { api, user } = renderPage(deskJobFixture({ status: 'EN_ROUTE', mechanic: MECHANIC }), {
      setJobStatus: vi.fn().mockResolvedValue({ unchanged: false }),
    });
    await user.click(await screen.findByText('Correct the status by hand'));
    expect(screen.getByRole('button', { name: 'Current' })).toBeDisabled();
    expect(screen.getByLabelText('Note for Set en route')).toBeDisabled();
    await user.clear(screen.getByLabelText('Note for Set in progress'));
    await user.click(screen.getByRole('button', { name: 'Set in progress' }));
    expect(api.setJobStatus!).toHaveBeenCalledWith('job-1', 'IN_PROGRESS', '');
    expect(await screen.findByText('Done.')).toBeInTheDocument();
  });

  const PAID_SPLIT: DeskJob['payment'] = {
    status: 'PAID',
    priceCents: 100_280,
    mechanicPayoutCents: 84_640,
    canReconcile: false,
  };
  it.each([
    ['in progress', { status: 'IN_PROGRESS' }, true],
    ['complete', { status: 'COMPLETE' }, false],
    ['cancelled', { status: 'CANCELLED' }, false],
    ['locked', { status: 'IN_PROGRESS', statusLocked: true }, false],
  ] as const)(
    'warns of the refund on a paid job %s only beside its cancel row',
    async (_, fields, offered) => {
      renderPage(deskJobFixture({ ...fields, mechanic: MECHANIC, payment: PAID_SPLIT }));
      await screen.findByText('N512QV · KAPA');
      const warning = screen.queryByText(
        'This job is paid ($1,002.80). Cancelling refunds the operator and reverses the transfer to the mechanic.',
      );
      expect(warning !== null).toBe(offered);
      expect(screen.queryByRole('button', { name: 'Cancel request' }) !== null).toBe(offered);
    },
  );

  it.each([
    ['without a message', { status: 'paid' }, 'Asked Stripe.'],
    ['with an empty message', { message: '', status: 'paid' }, 'Asked Stripe.'],
    ['with its message', { message: 'Stripe says it was paid.', status: 'paid' }, 'Stripe says it was paid.'],
  ])('tells what Stripe answered %s', async (_, answer, notice) => {
    const reconcileJob = vi.fn().mockResolvedValue(answer);
    const { user } = renderPage(
      deskJobFixture({
        payment: { status: 'UNPAID', priceCents: 42_000, mechanicPayoutCents: null, canReconcile: true },
      }),
      { reconcileJob },
    );
    await user.click(await screen.findByRole('button', { name: 'Check this payment with Stripe' }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
  });

  it('asks before cancelling a paid job, naming the refund, and sends nothing when declined', async () => {
    const confirm = vi.spyOn(window, 'confirm');
    const { api, user } = renderPage(
      deskJobFixture({
        payment: { status: 'PAID', priceCents: 42_000, mechanicPayoutCents: null, canReconcile: false },
      }),
      { setJobStatus: vi.fn().mockResolvedValue({ unchanged: false }) },
    );
    expect(
      await screen.findByText(/This job is paid \(\$420\)\. Cancelling refunds the operator\.$/),
    ).toBeInTheDocument();
    const opener = screen.getByRole('button', { name: 'Cancel request' });
    const question = async () => {
      await user.click(opener);
      return screen.getByRole('dialog', {
        name: 'Cancel N512QV?',
        description: 'The operator will be refunded.',
      });
    };

    // Escape, the scrim and the keep button each decline, and the focus goes back to the opener.
    const declines: [string, () => Promise<void>][] = [
      ['Escape', () => user.keyboard('{Escape}')],
      ['the scrim', () => user.click(document.querySelector('.sheet-backdrop')!)],
      ['Keep the job', () => user.click(screen.getByRole('button', { name: 'Keep the job' }))],
    ];
    for (const [way, decline] of declines) {
      const dialog = await question();
      expect(dialog, way).toHaveAttribute('aria-modal', 'true');
      expect(screen.getByRole('button', { name: 'Keep the job' }), way).toHaveFocus();
      await decline();
      expect(screen.queryByRole('dialog'), way).toBeNull();
      expect(opener, way).toHaveFocus();
    }
    expect(api.setJobStatus!).not.toHaveBeenCalled();
    expect(confirm).not.toHaveBeenCalled();

    // Tab stays within the dialog, both ways.
    await question();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Cancel N512QV' })).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Keep the job' })).toHaveFocus();
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Cancel N512QV' })).toHaveFocus();
    await user.keyboard('{Enter}');
    expect(api.setJobStatus!).toHaveBeenCalledWith('job-1', 'CANCELLED', expect.any(String));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    ['Freeze this job', 'Write why the job is being frozen to freeze it.', 'holdJob'],
    ['Set ETA', 'Enter a date and time to set the ETA.', 'setEta'],
  ] as const)(
    '"%s" waits in the tab order for its field, saying "%s", and sends nothing',
    async (label, says, call) => {
      const { api, user } = renderPage(deskJobFixture({ status: 'EN_ROUTE', mechanic: MECHANIC }), {
        holdJob: vi.fn().mockResolvedValue(undefined),
        setEta: vi.fn().mockResolvedValue(undefined),
      });
      const button = await screen.findByRole('button', { name: label });
      expect(button).not.toBeDisabled();
      expect(button).toHaveAttribute('aria-disabled', 'true');
      expect(button).toHaveAccessibleDescription(says);
      await user.click(button);
      expect(api[call]).not.toHaveBeenCalled();
    },
  );

  it('keeps a hold reason that the service refused, and empties it once the hold is accepted', async () => {
    const { api, user } = renderPage(deskJobFixture(), {
      holdJob: vi
        .fn()
        .mockRejectedValueOnce(new ApiError('conflict', 'Not now.', 409))
        .mockResolvedValueOnce(undefined),
    });
    const reason = await screen.findByLabelText('Why this job is being frozen');
    await user.type(reason, 'Bird strike reported');
    await user.click(screen.getByRole('button', { name: 'Freeze this job' }));
    expect(await screen.findByText('Not now.')).toHaveClass('bad');
    expect(reason).toHaveValue('Bird strike reported');
    await user.click(screen.getByRole('button', { name: 'Freeze this job' }));
    expect(await screen.findByText('This job is frozen pending review.')).toBeInTheDocument();
    expect(api.holdJob!).toHaveBeenLastCalledWith('job-1', true, 'Bird strike reported');
    expect(reason).toHaveValue('');
  });

  it('words the answers: on the field, miles away, and a total equal to its quote alone', async () => {
    const answer = {
      homeBase: 'KAPA',
      arrivesBy: '2026-12-16T18:30:00Z',
      breakdown: null,
      note: '',
    };
    renderPage(
      deskJobFixture({
        choosing: true,
        answers: [
          { ...answer, mechanicId: 'a', name: 'Ann', miles: 0.4, quoteCents: 30_000, totalCents: 30_000 },
          { ...answer, mechanicId: 'b', name: 'Bo', miles: 12, quoteCents: 30_000, totalCents: 34_500 },
          { ...answer, mechanicId: 'c', name: 'Cy', miles: null, quoteCents: null, totalCents: null },
        ],
      }),
    );
    expect(await screen.findByText(/^KAPA · on the field · there by/)).toBeInTheDocument();
    expect(screen.getByText(/^KAPA · 12 mi away · there by/)).toBeInTheDocument();
    expect(screen.getByText(/^KAPA · there by/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Choose for $300: Ann' })).toBeInTheDocument();
    expect(screen.getByText(/in all, our service fee included · quote \$300/)).toBeInTheDocument();
    expect(screen.getAllByText(/in all, our service fee included/)).toHaveLength(1);
    expect(screen.getByRole('button', { name: 'Choose: Cy' })).toBeInTheDocument();
  });

  it('words the worked piston answer at its total, with the fee on labour and call-out only', async () => {
    renderPage(
      deskJobFixture({
        choosing: true,
        answers: [
          {
            mechanicId: 'm',
            name: 'Mia Torres',
            homeBase: 'KAPA',
            miles: 0.4,
            arrivesBy: '2026-12-16T18:30:00Z',
            quoteCents: 43_000,
            totalCents: 47_650,
            breakdown: { hourlyRateCents: 9_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 4_250 },
            note: '',
          },
        ],
      }),
    );
    expect(
      await screen.findByText(
        /^in all, our service fee included · quote \$430 · 2\.5 h at \$95\/h, \$150 call-out, \$42\.50 parts/,
      ),
    ).toBeInTheDocument();
    expect(screen.getByText('$476.50')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Choose for $476.50: Mia Torres' })).toBeInTheDocument();
  });

  it('refuses an empty or too high fee that stands under its field, and the decision names the refund', async () => {
    const { api, user } = renderPage(
      deskJobFixture({ mechanic: MECHANIC, partsReturn: { restockingToDecideCents: 8_500, overdue: false } }),
      { decideRestocking: vi.fn().mockResolvedValue({ message: 'Decided.' }) },
    );
    const fee = await screen.findByRole('textbox', { name: 'Fee that stands ($)' });
    expect(fee).toHaveValue('85.00');
    const decide = screen.getByRole('button', { name: 'Decide' });
    await user.clear(fee);
    expect(decide).toBeDisabled();
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Enter the fee that stands: 0 when none of it stands.',
    );
    expect(fee).toHaveAttribute('aria-invalid', 'true');
    await user.type(fee, '85.01');
    expect(decide).toBeDisabled();
    expect(screen.getByRole('alert')).toHaveTextContent(
      'The fee that stands is at most $85, the fee the mechanic gave.',
    );
    await user.clear(fee);
    await user.type(fee, '30');
    expect(screen.queryByRole('alert')).toBeNull();
    await user.click(decide);
    expect(api.decideRestocking!).toHaveBeenCalledWith('job-1', 3_000);
    expect(await screen.findByText('Decided. $55 is refunded to the operator.')).toBeInTheDocument();
  });

  it('keeps the focus on Decide while it runs, then gives it to the decision once the block has gone', async () => {
    let answer!: (value: { message: string }) => void;
    const waiting = restockingJob();
    const decided = deskJobFixture({ mechanic: MECHANIC, partsReturn: null });
    const { api, user } = renderPage(waiting, {
      decideRestocking: vi.fn(() => new Promise((resolve) => (answer = resolve))),
    });
    api.deskJob!.mockResolvedValueOnce(waiting).mockResolvedValue(decided);
    const decide = await screen.findByRole('button', { name: 'Decide' });
    decide.focus();
    await user.keyboard('{Enter}');
    const deciding = screen.getByRole('button', { name: 'Deciding…' });
    expect(deciding).toHaveFocus();
    expect(deciding).toHaveAttribute('aria-busy', 'true');
    await act(async () => answer({ message: 'Decided.' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Decide' })).toBeNull());
    await waitFor(() => expect(screen.getByText('Decided. Nothing more is refunded.')).toHaveFocus());
  });

  it('matches without asking and names the matched mechanic', async () => {
    const { api, user } = renderPage(
      deskJobFixture({
        match: {
          closed: false,
          total: 3,
          candidates: [
            {
              id: 'm-1',
              name: 'Mia Torres',
              phone: '3035550100',
              homeBase: 'KAPA',
              ratings: 'A&P',
              refusal: '',
              assigned: false,
            },
            {
              id: 'm-2',
              name: 'Gus Pereira',
              phone: '3035550100',
              homeBase: 'KAPA',
              ratings: 'A&P',
              refusal: 'Suspended.',
              assigned: false,
            },
          ],
        },
      }),
      { matchJob: vi.fn().mockResolvedValue({ mechanicName: 'Mia Torres' }) },
    );
    await user.click(await screen.findByRole('button', { name: 'Match this mechanic: Mia Torres' }));
    expect(
      await screen.findByText('Matched Mia Torres. They and the operator have been told.'),
    ).toBeInTheDocument();
    expect(api.matchJob!).toHaveBeenCalledWith('job-1', 'm-1');
    expect(screen.getByText('Suspended.')).toBeInTheDocument();
    expect(screen.getByText('Showing 2 of 3 verified mechanics, alphabetically.')).toBeInTheDocument();
  });

  it.each([
    ['replaces an untouched ETA field with the new ETA', false, '2026-12-16T11:00'],
    ['keeps an ETA the user is typing over a later answer', true, '2026-12-16T12:15'],
  ])('%s', async (_name, typed, shown) => {
    const first = deskJobFixture({ mechanic: MECHANIC, status: 'MATCHED', etaAt: '2026-12-16T17:30:00Z' });
    const later = { ...first, etaAt: '2026-12-16T18:00:00Z' };
    const { api, user } = renderPage(first, { holdJob: vi.fn().mockResolvedValue(undefined) });
    const field = await screen.findByLabelText('ETA');
    expect(field).toHaveValue('2026-12-16T10:30');
    if (typed) {
      await user.clear(field);
      await user.type(field, '2026-12-16T12:15');
    }
    api.deskJob!.mockResolvedValue(later);
    await user.type(screen.getByLabelText('Why this job is being frozen'), 'Checking');
    await user.click(screen.getByRole('button', { name: 'Freeze this job' }));
    // The later answer is on screen before the field is read.
    await screen.findByText(/set to Dec 16, 11:00/);
    expect(screen.getByLabelText('ETA')).toHaveValue(shown);
  });
});
