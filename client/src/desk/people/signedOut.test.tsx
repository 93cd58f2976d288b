import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { AccountLookup } from './AccountLookup';
import { PeopleList } from './PeopleList';
import { PersonPage } from './PersonPage';

const expired = () => vi.fn().mockRejectedValue(new ApiError('unauthorized', 'Expired.', 401));

// The frame hears the end of the session from the token store and shows the sign-in page; the
// people pages themselves say nothing of it.
describe('a 401 leaves no error line on the people pages', () => {
  it.each([
    [
      'the people list',
      (call: ReturnType<typeof vi.fn>) => (
        <PeopleList api={{ people: call } as unknown as ApiClient} onOpenChat={vi.fn()} />
      ),
    ],
    [
      'a person',
      (call: ReturnType<typeof vi.fn>) => (
        <PersonPage
          api={{ person: call } as unknown as ApiClient}
          id="p-1"
          onBack={vi.fn()}
          onOpenChat={vi.fn()}
        />
      ),
    ],
  ])('on %s', async (_what, page) => {
    const call = expired();
    render(page(call));
    await waitFor(() => expect(call).toHaveBeenCalled());
    await act(async () => undefined);
    expect(screen.queryByText(/did not load/)).toBeNull();
  });

  it('on the look-up', async () => {
    const call = expired();
    const { getByLabelText } = render(
      <AccountLookup api={{ lookupUser: call } as unknown as ApiClient} onRoster={vi.fn()} />,
    );
    await userEvent.setup({ delay: null }).type(getByLabelText('Their email address'), 'a@x.test{Enter}');
    await waitFor(() => expect(call).toHaveBeenCalled());
    await act(async () => undefined);
    expect(screen.queryByText(/did not load/)).toBeNull();
  });
});
