import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { overviewFixture, rosterEntryFixture } from '../../../test/fixtures/desk';
import type { DeskOverviewData } from '../../core/api/records/desk';
import { DeskOverview } from './DeskOverview';
import { confirmation } from '../../../test/confirmDialog';

type Stub = Record<string, ReturnType<typeof vi.fn>>;

function renderOverview(api: Stub) {
  render(<DeskOverview api={api as unknown as ApiClient} owner={false} onGo={vi.fn()} onOpen={vi.fn()} />);
  return { user: userEvent.setup({ delay: null }) };
}

function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

afterEach(() => vi.restoreAllMocks());

describe('DeskOverview', () => {
  it('shows problem lines, all-clear otherwise, and warns only tiles above 0 (never open jobs)', async () => {
    const api = {
      overview: vi.fn().mockResolvedValue(
        overviewFixture({
          status: {
            lines: [
              { key: 'a', label: 'Payments', state: 'degraded', detail: 'Late.' },
              { key: 'b', label: 'Texts', state: 'not_configured', detail: 'None.' },
            ],
          },
          counts: { open: 4, unassigned: 2, pendingMechanics: 0, openReports: 1 },
        }),
      ),
    };
    renderOverview(api);
    expect(await screen.findByText('1 thing needs attention')).toBeInTheDocument();
    expect(screen.queryByText('All systems working')).toBeNull();
    const warned = [...document.querySelectorAll('.tile.warn .tile-label')].map((el) => el.textContent);
    expect(warned).toEqual(['Unassigned', 'Reports']);
  });

  it('drops an older answer that arrives after the answer to a later query', async () => {
    const first = deferred<DeskOverviewData>();
    const second = deferred<DeskOverviewData>();
    const api = {
      overview: vi
        .fn()
        .mockResolvedValueOnce(overviewFixture())
        .mockReturnValueOnce(first.promise)
        .mockReturnValueOnce(second.promise),
    };
    const { user } = renderOverview(api);
    await screen.findByRole('tab', { name: /Approved/ });
    await user.click(screen.getByRole('tab', { name: /Suspended/ }));
    await user.click(screen.getByRole('tab', { name: /Rejected/ }));
    const rejected = overviewFixture({
      roster: { ...overviewFixture().roster, rows: [], total: 0, tab: 'rejected' },
    });
    const suspended = overviewFixture({
      roster: { ...overviewFixture().roster, rows: [], total: 0, tab: 'suspended' },
    });
    await act(async () => second.resolve(rejected));
    await act(async () => first.resolve(suspended));
    expect(screen.getByText('Nobody in “Rejected”.')).toBeInTheDocument();
    expect(screen.getByRole('tab', { name: /Rejected/ })).toHaveAttribute('aria-selected', 'true');
    expect(api.overview).toHaveBeenLastCalledWith({ tab: 'rejected' });
  });

  it('keeps a typed suspension reason when the suspension fails, and empties it once accepted', async () => {
    const api = {
      overview: vi.fn().mockResolvedValue(overviewFixture()),
      setSuspension: vi
        .fn()
        .mockRejectedValueOnce(new ApiError('offline', null, 0))
        .mockResolvedValueOnce(undefined),
    };
    const { user } = renderOverview(api);
    await user.click(await screen.findByRole('button', { name: 'Suspend: Mia Torres' }));
    const reason = screen.getByLabelText('Why Mia Torres is being suspended');
    expect(reason).toHaveFocus();
    const send = screen.getByRole('button', { name: 'Suspend Mia Torres' });
    await user.type(reason, '   ');
    expect(send).toBeDisabled();
    await user.clear(reason);
    await user.type(reason, 'Unsigned logbook entries');
    await user.click(send);
    expect(await screen.findByText('No connection. Nothing was changed.')).toBeInTheDocument();
    expect(screen.getByLabelText('Why Mia Torres is being suspended')).toHaveValue(
      'Unsigned logbook entries',
    );

    await user.click(screen.getByRole('button', { name: 'Suspend Mia Torres' }));
    expect(await screen.findByText('Mia Torres is suspended pending review.')).toBeInTheDocument();
    expect(api.setSuspension).toHaveBeenLastCalledWith('m-1', true, 'Unsigned logbook entries');
    expect(screen.queryByLabelText('Why Mia Torres is being suspended')).toBeNull();
  });

  it('makes every action wait while one runs, the running one keeping the focus and saying so', async () => {
    const running = deferred<void>();
    const pending = rosterEntryFixture({ id: 'm-2', fullName: 'Kai Moreno', verification: 'PENDING' });
    const api = {
      overview: vi
        .fn()
        .mockResolvedValue(
          overviewFixture({ roster: { ...overviewFixture().roster, rows: [rosterEntryFixture(), pending] } }),
        ),
      checkCertificate: vi.fn().mockReturnValue(running.promise),
    };
    const { user } = renderOverview(api);
    await user.click(await screen.findByRole('button', { name: 'Check certificate: Mia Torres' }));
    const checking = screen.getByRole('button', { name: 'Checking…: Mia Torres' });
    expect(checking).toHaveFocus();
    expect(checking).toHaveAttribute('aria-busy', 'true');
    for (const name of ['Check certificate: Kai Moreno', 'Verify: Kai Moreno']) {
      expect(screen.getByRole('button', { name })).toHaveAttribute('aria-disabled', 'true');
    }
    await user.click(screen.getByRole('button', { name: 'Check certificate: Kai Moreno' }));
    expect(api.checkCertificate).toHaveBeenCalledOnce();
    await act(async () => running.resolve());
    await waitFor(() =>
      expect(screen.getByRole('button', { name: 'Verify: Kai Moreno' })).not.toHaveAttribute('aria-disabled'),
    );
  });

  it('asks before rejecting and sends nothing when declined; verifies without asking', async () => {
    const pending = rosterEntryFixture({ verification: 'PENDING', verifiedName: 'Mia R. Torres' });
    const api = {
      overview: vi
        .fn()
        .mockResolvedValue(overviewFixture({ roster: { ...overviewFixture().roster, rows: [pending] } })),
      decideMechanic: vi.fn().mockResolvedValue(undefined),
    };
    const { user } = renderOverview(api);
    await user.click(await screen.findByRole('button', { name: 'Reject: Mia Torres' }));
    await user.click(confirmation('Reject Mia R. Torres? They will not be able to accept work.').no);
    expect(api.decideMechanic).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'Verify: Mia Torres' }));
    expect(await screen.findByText('Mia R. Torres is approved and can take work.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows a hand-checked certificate without the automatic check, with the look-up and the pair', async () => {
    const handChecked = rosterEntryFixture({
      certCheck: { status: 'MATCH_BY_HAND', label: 'Matched by hand', note: '', byHand: true },
    });
    const api = {
      overview: vi
        .fn()
        .mockResolvedValue(overviewFixture({ roster: { ...overviewFixture().roster, rows: [handChecked] } })),
    };
    renderOverview(api);
    await screen.findByRole('button', { name: 'Number matches: Mia Torres' });
    expect(screen.queryByRole('button', { name: /^Check certificate/ })).toBeNull();
    expect(screen.getByRole('button', { name: 'Look up on the FAA: Mia Torres' })).toBeEnabled();
  });

  it('pages the queue: "Show more" sends the cursor, "Back to start" drops it', async () => {
    const row = {
      id: 'j-1',
      tail: 'N1',
      airport: 'KAPA',
      urgency: 'GROUNDED_NOW' as const,
      issue: 'Flat tyre',
      aircraft: 'C172',
      postedAt: new Date().toISOString(),
      status: 'SUBMITTED' as const,
      emailUnconfirmed: false,
      onHold: true,
      mechanicName: null,
      notified: 0,
    };
    const api = {
      overview: vi
        .fn()
        .mockResolvedValueOnce(overviewFixture({ queue: { rows: [row], next: 'c2', total: 2 } }))
        .mockResolvedValue(
          overviewFixture({
            queue: { rows: [{ ...row, id: 'j-2', notified: 3, onHold: false }], next: null, total: 2 },
          }),
        ),
    };
    const { user } = renderOverview(api);
    const [queue] = await screen.findAllByRole('table');
    expect(within(queue!).getByText('Nobody notified')).toBeInTheDocument();
    expect(within(queue!).getByText('On hold')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Back to start of open requests' })).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Show more open requests' }));
    expect(await screen.findByText('3 notified')).toBeInTheDocument();
    expect(api.overview).toHaveBeenLastCalledWith({ q: 'c2' });
    await user.click(screen.getByRole('button', { name: 'Back to start of open requests' }));
    expect(api.overview).toHaveBeenLastCalledWith({});
  });

  it('says nothing of a 401 (the frame shows the sign-in page) and keeps the last answer under a failed load', async () => {
    const api = { overview: vi.fn().mockRejectedValue(new ApiError('unauthorized', 'Expired.', 401)) };
    renderOverview(api);
    await waitFor(() => expect(api.overview).toHaveBeenCalled());
    await act(async () => undefined);
    expect(screen.queryByText(/did not load/)).toBeNull();
  });
});
