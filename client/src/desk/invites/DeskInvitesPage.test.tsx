import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { DeskInvitesPage } from './DeskInvitesPage';
import type { InvitesAnswer, MechanicInvite } from '../../core/api/records/deskInvites';

function invite(fields: Partial<MechanicInvite> = {}): MechanicInvite {
  return {
    id: 'inv-1',
    name: 'Rosa Delgado',
    note: 'Hangar 3',
    stage: 'sent',
    appliedAs: '',
    openedAt: null,
    stillToDo: [],
    createdAt: '2026-12-15T15:00:00Z',
    createdByName: 'Ada Brooks',
    ...fields,
  };
}

const answer = (invites: MechanicInvite[]): InvitesAnswer => ({
  invites,
  readyMechanics: 3,
  target: 25,
  counts: { sent: 1, opened: 2, applied: 0, approved: 1, ready: 3 },
});

function renderInvites(api: Record<string, ReturnType<typeof vi.fn>>) {
  render(<DeskInvitesPage api={api as unknown as ApiClient} owner={false} onGo={vi.fn()} />);
  return userEvent.setup({ delay: null });
}

describe('DeskInvitesPage', () => {
  it('shows the goal, the counts and each invitation with its stage and what is left', async () => {
    renderInvites({
      mechanicInvites: vi.fn().mockResolvedValue(
        answer([
          invite({ stage: 'opened', openedAt: '2026-12-15T18:00:00Z' }),
          invite({ id: 'inv-2', name: 'Jim Parker', appliedAs: 'James Parker', stage: 'applied' }),
          invite({
            id: 'inv-3',
            name: 'Nina Holt',
            appliedAs: 'Nina Holt',
            stage: 'approved',
            stillToDo: ['payout account', 'ID check'],
          }),
          invite({ id: 'inv-4', name: 'Cal Moore', stage: 'turned_down' }),
        ]),
      ),
    });
    expect(await screen.findByText('3 of 25')).toHaveClass('invite-goal-figure');
    expect(document.querySelector('.invite-counts')).toHaveTextContent(
      'Sent: 1Opened the link: 2Applied, waiting on review: 0Approved, setting up: 1Ready for jobs: 3',
    );
    const items = screen.getAllByRole('listitem');
    expect(items[0]).toHaveTextContent(/Invited .* by Ada Brooks · opened /);
    expect(within(items[0]!).getByRole('button', { name: 'New link' })).toBeInTheDocument();
    expect(within(items[1]!).getByText('Jim Parker (applied as James Parker)')).toBeInTheDocument();
    expect(within(items[1]!).getByText('Applied, waiting on review')).toHaveClass('chip warn');
    expect(within(items[1]!).queryByRole('button', { name: 'New link' })).toBeNull();
    expect(within(items[2]!).getByText('Nina Holt')).toBeInTheDocument();
    expect(items[2]).toHaveTextContent('Still to do: payout account, ID check.');
    expect(within(items[3]!).getByText('Turned down')).toHaveClass('chip alert');
    expect(within(items[3]!).queryByRole('button', { name: 'New link' })).toBeNull();
  });

  it('makes a link only for a name that is not blank, then shows it, empties the form and reloads', async () => {
    const mechanicInvites = vi.fn().mockResolvedValue(answer([]));
    const makeMechanicInvite = vi
      .fn()
      .mockResolvedValue({ name: 'Rita Vance', message: 'Hi Rita,\nhttps://quorvel.test/join/abc' });
    const user = renderInvites({ mechanicInvites, makeMechanicInvite });
    expect(
      await screen.findByText('Nobody yet. Make a link for the first mechanic you talk to.'),
    ).toBeInTheDocument();
    const make = screen.getByRole('button', { name: 'Make their link' });
    await user.type(screen.getByLabelText('Their name'), '   ');
    expect(make).toBeDisabled();
    await user.type(screen.getByLabelText('Their name'), 'Rita Vance');
    await user.type(screen.getByLabelText('Where you met (only the desk sees this)'), 'KBJC');
    await user.click(make);
    expect(makeMechanicInvite).toHaveBeenCalledWith('   Rita Vance', 'KBJC');
    expect(await screen.findByText('Send this to Rita Vance')).toBeInTheDocument();
    expect(screen.getByText(/https:\/\/quorvel.test\/join\/abc/)).toHaveClass('report-words pre');
    expect(screen.getByLabelText('Their name')).toHaveValue('');
    expect(mechanicInvites).toHaveBeenCalledTimes(2);

    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    await user.click(screen.getByRole('button', { name: 'Copy' }));
    expect(writeText).toHaveBeenCalledWith('Hi Rita,\nhttps://quorvel.test/join/abc');
    expect(await screen.findByText('Copied. Paste it into a text or an email.')).toHaveClass('notice');
  });

  it('keeps what was typed when making a link fails', async () => {
    const user = renderInvites({
      mechanicInvites: vi.fn().mockResolvedValue(answer([])),
      makeMechanicInvite: vi.fn().mockRejectedValue(new ApiError('forbidden', 'Not for you.', 403)),
    });
    await user.type(await screen.findByLabelText('Their name'), 'Rita');
    await user.click(screen.getByRole('button', { name: 'Make their link' }));
    expect(await screen.findByText('Not for you.')).toHaveClass('notice bad');
    expect(screen.getByLabelText('Their name')).toHaveValue('Rita');
  });
});
